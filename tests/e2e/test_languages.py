"""The program in German and French, as the desktop's locale (LANG) chooses: the walkthrough, the
history panel's header and rows, its gear menu and the tray menu read in the language over the
accessibility tree, the macOS places in the desktop's words; the calibration card and the custom
scale panel open under their translated titles. Screenshots of each are kept for a look at the
longest words."""

import unittest

from harness import MENU_KEYS, E2ETestCase, menu_steps, wait_for
from test_accessibility import AccessibleSession, have_atspi
from test_measure import measure

NBSP = "\u00a0"

# What each language shows; each set is read from the tree once all its names are in it.
LANGUAGES = {
    "de": {
        "locale": "de_DE.UTF-8",
        "walkthrough_title": "Willkommen bei Linnaro",
        "walkthrough": ["Weiter", "Überspringen", "Einführung schließen", "Schritt 1 von 3"],
        "holding": "Strg+Shift gehalten – jetzt über die Karte ziehen!",
        "second_step": "Schritt 2 von 3",
        "controls_page": ["Notiz kopieren", "Notiz leeren"],
        "last_step": "Schritt 3 von 3",
        "settings_page": ["Bei Anmeldung starten", "In der Taskleiste anzeigen", "Punkte (pt)",
                          "Pixel (px)", "Zurück", "Messen starten"],
        "close_walkthrough": "Einführung schließen",
        "row": r"^240 Punkte, horizontal, \d\d?:\d\d",
        "header": ["Einstellungen", "Messungen auf dem Bildschirm ausblenden",
                   "Alle Messungen löschen", "Schließen", "240pt kopieren"],
        "start_stop": {"Start", "Stopp", "Abbrechen", "Messen"},
        "gear": "Einstellungen",
        "gear_menu": ["Messen mit", "Haltetaste: Strg+Shift", "Werkzeug: Linie",
                      "An Kanten einrasten", "Verlauf exportieren…", "In der Taskleiste anzeigen",
                      "Anleitung…"],
        "tray_menu": ["Alle kopieren", "Messungen ausblenden", "Haltetaste: Strg+Shift",
                      "In der Taskleiste anzeigen", "Linnaro beenden"],
        "calibration_title": "Linnaro-Kalibrierung",
        "calibration": ["Diesen Bildschirm kalibrieren", "Länge"],
        "custom_scale_title": "Eigener Maßstab",
        "custom_scale_hint": "Zahl über 0 eingeben, z.\u00a0B. 0.0353",
    },
    "fr": {
        "locale": "fr_FR.UTF-8",
        "walkthrough_title": "Bienvenue dans Linnaro",
        "walkthrough": ["Suivant", "Passer", "Fermer la présentation", "Étape 1 sur 3"],
        "holding": "Ctrl+Maj maintenu — faites glisser sur la carte\u00a0!",
        "second_step": "Étape 2 sur 3",
        "controls_page": ["Copier la note", "Effacer la note"],
        "last_step": "Étape 3 sur 3",
        "settings_page": ["Lancer à l’ouverture de session", "Afficher dans la barre des tâches",
                          "Points (pt)", "Pixels (px)", "Retour", "Commencer à mesurer"],
        "close_walkthrough": "Fermer la présentation",
        "row": r"^240 points, horizontale, \d\d?:\d\d",
        "header": ["Réglages", "Masquer les mesures à l’écran", "Effacer toutes les mesures",
                   "Fermer", "Copier 240pt"],
        "start_stop": {"Démarrer", "Arrêter", "Annuler", "Mesurer"},
        "gear": "Réglages",
        "gear_menu": ["Mesurer avec", f"Touche de maintien{NBSP}: Ctrl+Maj",
                      f"Outil{NBSP}: Ligne", "Aimanter aux bords", "Exporter l’historique…",
                      "Afficher dans la barre des tâches", "Mode d’emploi…"],
        "tray_menu": ["Tout copier", "Masquer les mesures", f"Touche de maintien{NBSP}: Ctrl+Maj",
                      "Afficher dans la barre des tâches", "Quitter Linnaro"],
        "calibration_title": "Calibrage de Linnaro",
        "calibration": ["Calibrer cet écran", "Longueur"],
        "custom_scale_title": "Échelle personnalisée",
        "custom_scale_hint": "Nombre supérieur à 0, par ex. 0.0353",
    },
}


@unittest.skipUnless(have_atspi(), "needs at-spi2-core, dbus and python3-pyatspi")
class LanguageTest(E2ETestCase):
    """One session per language, with LANG set as a desktop sets it and nothing overriding it."""

    SESSION_ARGS = {"screens": ((1280, 800),), "tray": True}

    def start(self, language):
        words = LANGUAGES[language]
        environment = {"LANG": words["locale"], "LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": ""}
        self.session = AccessibleSession(environment=environment, **self.SESSION_ARGS)
        self.addCleanup(self.session.close)
        return words

    def setUp(self):
        pass  # each test starts its session in its language

    def names(self, *wanted):
        """The accessible names (menu titles without their indentation) once all wanted are in
        the tree, with the tree itself."""
        missing = []

        def complete():
            nodes = self.session.probe("tree")
            found = {(node.get("name") or "").strip() for node in nodes}
            missing[:] = [name for name in wanted if name not in found]
            return None if missing else (found, nodes)
        try:
            return wait_for(complete, what=f"accessible names {wanted}")
        except AssertionError as error:
            raise AssertionError(f"{error}; missing {missing}") from None

    def click_named(self, name):
        """Clicks the middle of the control of that accessible name, as a person would."""
        rect = wait_for(lambda: next((found for found in self.session.probe("where", name)
                                      if "x" in found), None), what=f"where {name} is")
        self.session.click((rect["x"] + rect["width"] // 2, rect["y"] + rect["height"] // 2))

    def check_language(self, language):
        s = self.session
        words = LANGUAGES[language]
        s.launch(seen_onboarding=False)

        # The walkthrough: its first page, then the settings page with its switches.
        wait_for(lambda: s.program_windows(words["walkthrough_title"]), what="the walkthrough")
        self.names(*words["walkthrough"])
        s.screenshot(f"language-{language}-walkthrough-1")
        # Holding the chord changes the try-it line to its longer, bolder words.
        s.xdotool("keydown", "ctrl+shift")
        try:
            self.names(words["holding"])
            s.screenshot(f"language-{language}-walkthrough-1-holding")
        finally:
            s.xdotool("keyup", "ctrl+shift")
        s.probe("press", words["second_step"])
        self.names(*words["controls_page"])
        s.screenshot(f"language-{language}-walkthrough-2")
        s.probe("press", words["last_step"])
        self.names(*words["settings_page"])
        s.screenshot(f"language-{language}-walkthrough-3")
        s.probe("press", words["close_walkthrough"])
        wait_for(lambda: not s.program_windows(words["walkthrough_title"]),
                 what="the walkthrough to close")

        # The history panel with a row: its header, the row's spoken value and copy.
        measure(s, (200, 300), (440, 300))
        found, nodes = self.names(*words["header"])
        rows = [node["name"] for node in nodes if node.get("role") == "list item"]
        self.assertTrue(rows, "a history row")
        self.assertRegex(rows[0], words["row"])
        self.assertTrue(words["start_stop"] & found, "the Start/Stop button in the language")
        s.screenshot(f"language-{language}-history-panel")

        # The gear menu, opened with a click on the gear, and the tray menu.
        self.read_menu(lambda: self.open_gear_menu(words["gear"]), words["gear_menu"],
                       f"language-{language}-gear-menu")
        self.read_menu(s.open_tray_menu, words["tray_menu"], f"language-{language}-tray-menu")

        # The calibration card, from the tray menu.
        menu = s.open_tray_menu()
        s.xdotool("key", *menu_steps(MENU_KEYS, "calibrate"), "Return")
        wait_for(lambda: s.program_windows(words["calibration_title"]), what="the calibration card")
        self.names(*words["calibration"])
        s.screenshot(f"language-{language}-calibration")
        s.xdotool("key", "Escape")
        wait_for(lambda: not s.program_windows(words["calibration_title"]),
                 what="the calibration card to close")

        # The custom scale panel: "Units", into its submenu, past the three units.
        menu = s.open_tray_menu()
        s.xdotool("key", *menu_steps(MENU_KEYS, "units"), "Right")
        wait_for(lambda: len(s.window_ids(class_name="linnaro")) >= 2, what="the units submenu")
        s.xdotool("key", "Down", "Down", "Down", "Return")
        wait_for(lambda: s.program_windows(words["custom_scale_title"]),
                 what="the custom scale panel")
        # A number it cannot read shows the hint under the fields.
        panel = s.program_windows(words["custom_scale_title"])[0]
        wait_for(lambda: s.focused_window() == str(panel), what="the panel to take the keyboard")
        s.xdotool("type", "--delay", "20", "abc")
        s.xdotool("key", "Return")
        self.names(words["custom_scale_hint"])
        s.screenshot(f"language-{language}-custom-scale")

    def open_gear_menu(self, gear):
        s = self.session
        before = set(s.window_ids(class_name="linnaro"))
        self.click_named(gear)
        return wait_for(lambda: next(iter(set(s.window_ids(class_name="linnaro")) - before), None),
                        what="the gear menu")

    def read_menu(self, open_menu, expected, screenshot):
        """Opens a menu (open_menu returns its window) and puts its first item in focus with Down,
        where a screen reader reads the menu; checks its items, keeps a screenshot, closes it."""
        s = self.session
        listener = s.listen_for_menu()
        menu = open_menu()
        s.xdotool("key", "Down")
        items = s.menu_items(listener)
        self.assertIsNotNone(items, "the menu heard over AT-SPI")
        shown = [item.strip() for item in items]  # the tray menu indents items with spaces
        for name in expected:
            self.assertIn(name, shown)
        s.screenshot(screenshot)
        s.xdotool("key", "Escape")
        wait_for(lambda: menu not in s.window_ids(class_name="linnaro"), what="the menu to close")

    def test_german(self):
        self.start("de")
        self.check_language("de")

    def test_french(self):
        self.start("fr")
        self.check_language("fr")


if __name__ == "__main__":
    unittest.main()
