<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Application</name>
    <message>
        <source>Your desktop may not pass this shortcut on to Linnaro while another program&apos;s window is active; Start Measuring always works.</source>
        <translation>Votre bureau peut ne pas transmettre ce raccourci à Linnaro quand la fenêtre d’un autre programme est active&#xa0;; «&#xa0;Commencer à mesurer&#xa0;» fonctionne toujours.</translation>
    </message>
</context>
<context>
    <name>CalibrationCard</name>
    <message>
        <source>Length</source>
        <translation>Longueur</translation>
    </message>
    <message>
        <source>Calibrate this screen</source>
        <translation>Calibrer cet écran</translation>
    </message>
    <message>
        <source>Hold a bank card (or anything of known length) against the screen and drag along its long edge.</source>
        <translation>Posez une carte bancaire (ou tout objet de longueur connue) contre l’écran et faites glisser le long de son grand côté.</translation>
    </message>
    <message>
        <source>Forget Calibration</source>
        <translation>Oublier le calibrage</translation>
    </message>
    <message>
        <source>Use the size the screen reports again</source>
        <translation>Utiliser de nouveau la taille indiquée par l’écran</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Utiliser</translation>
    </message>
</context>
<context>
    <name>CalibrationSession</name>
    <message>
        <source>Type the object&apos;s length, for example 85.60.</source>
        <translation>Saisissez la longueur de l’objet, par exemple 85.60.</translation>
    </message>
    <message>
        <source>Drag from one end of the edge to the other.</source>
        <translation>Faites glisser d’un bout à l’autre du bord.</translation>
    </message>
    <message>
        <source>Too short: drag along the whole edge.</source>
        <translation>Trop court&#xa0;: faites glisser le long de tout le bord.</translation>
    </message>
    <message>
        <source>≈ %1 px per inch is not a screen: check the length and its unit.</source>
        <translation>≈ %1 px par pouce ne correspond à aucun écran&#xa0;: vérifiez la longueur et son unité.</translation>
    </message>
    <message>
        <source>%1 px  ·  ≈ %2 px per inch</source>
        <translation>%1 px  ·  ≈ %2 px par pouce</translation>
    </message>
    <message>
        <source>This screen does not report a size that can be used.</source>
        <translation>Cet écran n’indique pas de taille utilisable.</translation>
    </message>
    <message>
        <source>Now ≈ %1 px per inch, from an earlier calibration.</source>
        <translation>Actuellement ≈ %1 px par pouce, d’après un calibrage précédent.</translation>
    </message>
    <message>
        <source>Now ≈ %1 px per inch, as the screen reports.</source>
        <translation>Actuellement ≈ %1 px par pouce, selon l’écran.</translation>
    </message>
</context>
<context>
    <name>CalibrationWindow</name>
    <message>
        <source>Linnaro calibration</source>
        <translation>Calibrage de Linnaro</translation>
    </message>
</context>
<context>
    <name>ClearAllButton</name>
    <message>
        <source>Clear?</source>
        <translation>Effacer&#xa0;?</translation>
    </message>
    <message>
        <source>Clear all measurements</source>
        <translation>Effacer toutes les mesures</translation>
    </message>
    <message>
        <source>Clear? Press again to delete every measurement</source>
        <translation>Effacer&#xa0;? Appuyez encore pour supprimer toutes les mesures</translation>
    </message>
</context>
<context>
    <name>ControlsPage</name>
    <message>
        <source>Saved history &amp; quick controls</source>
        <translation>Historique et commandes rapides</translation>
    </message>
    <message>
        <source>Every measurement is saved locally. Label it, copy in one click, or hide pins whenever you need a clear screen.</source>
        <translation>Chaque mesure est enregistrée localement. Annotez-la, copiez-la en un clic ou masquez les repères quand il vous faut un écran dégagé.</translation>
    </message>
    <message>
        <source>Pause or resume anytime:</source>
        <translation>Pause ou reprise à tout moment&#xa0;:</translation>
    </message>
</context>
<context>
    <name>CopyButton</name>
    <message>
        <source>Copied %1</source>
        <translation>%1 copié</translation>
    </message>
</context>
<context>
    <name>CustomScaleInput</name>
    <message>
        <source>Type a number above 0, like 0.0353</source>
        <translation>Nombre supérieur à 0, par ex. 0.0353</translation>
    </message>
    <message>
        <source>Type a number from %1 to %2</source>
        <translation>Nombre entre %1 et %2</translation>
    </message>
    <message>
        <source>Type a short unit name, like m</source>
        <translation>Nom d’unité court, par ex. m</translation>
    </message>
    <message>
        <source>Unit names take up to %1 characters</source>
        <translation>Noms d’unité de %1 caractères au plus</translation>
    </message>
</context>
<context>
    <name>CustomScalePanelController</name>
    <message>
        <source>Custom scale</source>
        <translation>Échelle personnalisée</translation>
    </message>
</context>
<context>
    <name>CustomScaleView</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Units per point</source>
        <translation>Unités par point</translation>
    </message>
    <message>
        <source>Unit name</source>
        <translation>Nom de l’unité</translation>
    </message>
    <message>
        <source>Custom scale</source>
        <translation>Échelle personnalisée</translation>
    </message>
    <message>
        <source>1 pt =</source>
        <translation>1 pt =</translation>
    </message>
</context>
<context>
    <name>DesktopWords</name>
    <message>
        <source>your Mac</source>
        <extracomment>The macOS phrase as the translated texts write it, replaced on Linux by &quot;your computer&quot;.</extracomment>
        <translation>votre Mac</translation>
    </message>
    <message>
        <source>your computer</source>
        <extracomment>Replaces &quot;your Mac&quot; in the texts on Linux.</extracomment>
        <translation>votre ordinateur</translation>
    </message>
    <message>
        <source>top menu bar</source>
        <extracomment>The macOS phrase as the translated texts write it, replaced on Linux by &quot;tray menu&quot;.</extracomment>
        <translation>la barre des menus</translation>
    </message>
    <message>
        <source>tray menu</source>
        <extracomment>Replaces &quot;top menu bar&quot; in the texts on Linux.</extracomment>
        <translation>le menu de la zone de notification</translation>
    </message>
    <message>
        <source>Dock</source>
        <extracomment>The macOS Dock as the translated texts write it (with its article or preposition where the grammar needs them), replaced on Linux by &quot;taskbar&quot;.</extracomment>
        <translation>le Dock</translation>
    </message>
    <message>
        <source>taskbar</source>
        <extracomment>Replaces &quot;Dock&quot; in the texts on Linux.</extracomment>
        <translation>la barre des tâches</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <extracomment>The Ctrl key as keyboards in this language print it (German: Strg).</extracomment>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Alt</source>
        <extracomment>The Alt key as keyboards in this language print it.</extracomment>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Shift</source>
        <extracomment>The Shift key as keyboards in this language print it (French: Maj).</extracomment>
        <translation>Maj</translation>
    </message>
    <message>
        <source>Super</source>
        <extracomment>The Super (logo) key as this language names it.</extracomment>
        <translation>Super</translation>
    </message>
</context>
<context>
    <name>EmptyHistoryView</name>
    <message>
        <source>No measurements yet</source>
        <translation>Aucune mesure pour l’instant</translation>
    </message>
</context>
<context>
    <name>EyeButton</name>
    <message>
        <source>Show measurements on screen</source>
        <translation>Afficher les mesures à l’écran</translation>
    </message>
    <message>
        <source>Hide measurements on screen</source>
        <translation>Masquer les mesures à l’écran</translation>
    </message>
</context>
<context>
    <name>HintContent</name>
    <message>
        <source>Drag across or down to measure once</source>
        <translation>Faites glisser en travers ou vers le bas pour une mesure</translation>
    </message>
    <message>
        <source>to cancel</source>
        <translation>pour annuler</translation>
    </message>
    <message>
        <source>Click and drag across or down to measure</source>
        <translation>Cliquez et faites glisser en travers ou vers le bas pour mesurer</translation>
    </message>
    <message>
        <source>to exit</source>
        <translation>pour quitter</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Maintenez</translation>
    </message>
    <message>
        <source>and drag to measure</source>
        <translation>et faites glisser pour mesurer</translation>
    </message>
    <message>
        <source>%1, snapping to edges</source>
        <translation>%1, aimanté aux bords</translation>
    </message>
    <message>
        <source>to switch</source>
        <translation>pour changer</translation>
    </message>
    <message>
        <source>edges</source>
        <translation>bords</translation>
    </message>
</context>
<context>
    <name>HistoryDays</name>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Hier</translation>
    </message>
</context>
<context>
    <name>HistoryExport</name>
    <message>
        <source>Linnaro couldn&apos;t export the history to “%1” in %2: %3.</source>
        <translation>Linnaro n’a pas pu exporter l’historique vers «&#xa0;%1&#xa0;» dans %2&#xa0;: %3.</translation>
    </message>
</context>
<context>
    <name>HistoryExporter</name>
    <message>
        <source>Export History</source>
        <translation>Exporter l’historique</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>“%1” already exists. Do you want to replace it?</source>
        <translation>«&#xa0;%1&#xa0;» existe déjà. Voulez-vous le remplacer&#xa0;?</translation>
    </message>
</context>
<context>
    <name>HistoryFileIo</name>
    <message>
        <source>disk full</source>
        <translation>disque plein</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>le disque est en lecture seule</translation>
    </message>
    <message>
        <source>its folder can&apos;t be created</source>
        <translation>son dossier ne peut pas être créé</translation>
    </message>
    <message>
        <source>the unreadable file in its place can&apos;t be moved aside</source>
        <translation>le fichier illisible à sa place ne peut pas être mis de côté</translation>
    </message>
    <message>
        <source>the folder is read-only</source>
        <translation>le dossier est en lecture seule</translation>
    </message>
    <message>
        <source>it links to %1, whose folder is missing</source>
        <translation>il renvoie vers %1, dont le dossier est absent</translation>
    </message>
    <message>
        <source>its folder is missing</source>
        <translation>son dossier est absent</translation>
    </message>
    <message>
        <source>too many links lead to it</source>
        <translation>trop de liens y mènent</translation>
    </message>
    <message>
        <source>a folder is in its place</source>
        <translation>un dossier occupe sa place</translation>
    </message>
    <message>
        <source>a disk error</source>
        <translation>une erreur de disque</translation>
    </message>
</context>
<context>
    <name>HistoryFilterField</name>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Effacer le filtre</translation>
    </message>
    <message>
        <source>Filter by note or value</source>
        <translation>Filtrer par note ou valeur</translation>
    </message>
</context>
<context>
    <name>HistoryHeader</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>%1 of %2 measurements match</source>
        <translation>%1 mesures sur %2 correspondent</translation>
    </message>
    <message>
        <source>Filter (%1)</source>
        <translation>Filtrer (%1)</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtrer</translation>
    </message>
    <message>
        <source>Shows measurements whose value or note match what you type</source>
        <translation>Affiche les mesures dont la valeur ou la note correspond à la saisie</translation>
    </message>
</context>
<context>
    <name>HistoryListView</name>
    <message>
        <source>Copied %1</source>
        <translation>%1 copié</translation>
    </message>
    <message>
        <source>Copied note %1</source>
        <translation>Note %1 copiée</translation>
    </message>
    <message>
        <source>Copy note</source>
        <translation>Copier la note</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>HistoryRow</name>
    <message>
        <source>Copy %1</source>
        <translation>Copier %1</translation>
    </message>
    <message>
        <source>Copy note</source>
        <translation>Copier la note</translation>
    </message>
    <message>
        <source>Clear note</source>
        <translation>Effacer la note</translation>
    </message>
    <message>
        <source>points</source>
        <translation>points</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>millimetres</source>
        <translation>millimètres</translation>
    </message>
    <message>
        <source>centimetres</source>
        <translation>centimètres</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>pouces</translation>
    </message>
    <message>
        <source>horizontal</source>
        <translation>horizontale</translation>
    </message>
    <message>
        <source>vertical</source>
        <translation>verticale</translation>
    </message>
    <message>
        <source>%1 %2, %3, %4</source>
        <translation>%1 %2, %3, %4</translation>
    </message>
    <message>
        <source>, note: %1</source>
        <translation>, note&#xa0;: %1</translation>
    </message>
    <message>
        <source>Add note</source>
        <translation>Ajouter une note</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Supprimer %1</translation>
    </message>
    <message>
        <source>add note</source>
        <translation>ajouter une note</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>No matches</source>
        <translation>Aucun résultat</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Chargement…</translation>
    </message>
</context>
<context>
    <name>HoldKey</name>
    <message>
        <source>Control + Shift</source>
        <translation>Control + Shift</translation>
    </message>
    <message>
        <source>Ctrl + Shift</source>
        <translation>Ctrl + Shift</translation>
    </message>
    <message>
        <source>Ctrl ⌃</source>
        <translation>Ctrl ⌃</translation>
    </message>
    <message>
        <source>Shift ⇧</source>
        <translation>Shift ⇧</translation>
    </message>
    <message>
        <source>Option + Shift</source>
        <translation>Option + Shift</translation>
    </message>
    <message>
        <source>Option ⌥</source>
        <translation>Option ⌥</translation>
    </message>
    <message>
        <source>Control + Option</source>
        <translation>Control + Option</translation>
    </message>
    <message>
        <source>Ctrl + Option</source>
        <translation>Ctrl + Option</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Option</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
</context>
<context>
    <name>HotKeyBackendPortal</name>
    <message>
        <source>Pause or resume measuring</source>
        <translation>Mettre en pause ou reprendre la mesure</translation>
    </message>
    <message>
        <source>Hold to measure</source>
        <translation>Maintenir pour mesurer</translation>
    </message>
</context>
<context>
    <name>HowTo</name>
    <message>
        <source>Hold %1 and drag across or down. Otherwise clicks pass through.</source>
        <translation>Maintenez %1 et faites glisser en travers ou vers le bas. Sinon, les clics passent au travers.</translation>
    </message>
    <message>
        <source>Press Start, then drag across or down once. Esc cancels.</source>
        <translation>Appuyez sur Démarrer, puis faites glisser une fois en travers ou vers le bas. Échap annule.</translation>
    </message>
    <message>
        <source>Drag across or down anywhere. Press Esc to stop.</source>
        <translation>Faites glisser n’importe où, en travers ou vers le bas. Échap pour arrêter.</translation>
    </message>
    <message>
        <source>Pins fade after %1 seconds.</source>
        <translation>Les repères disparaissent après %1 secondes.</translation>
    </message>
    <message>
        <source>Pins stay until you close them.</source>
        <translation>Les repères restent jusqu’à ce que vous les fermiez.</translation>
    </message>
    <message>
        <source>Change this in the gear menu.</source>
        <translation>Modifiable dans le menu de l’engrenage.</translation>
    </message>
    <message>
        <source>On Wayland, %1 works only over Linnaro&apos;s windows; elsewhere press Start, or bind the command linnaro --toggle to a key in your desktop&apos;s keyboard settings.</source>
        <translation>Sous Wayland, %1 ne fonctionne qu’au-dessus des fenêtres de Linnaro. Ailleurs, appuyez sur Démarrer ou associez la commande linnaro --toggle à une touche dans les réglages clavier de votre bureau.</translation>
    </message>
</context>
<context>
    <name>IniFileDefaults</name>
    <message>
        <source>the file can&apos;t be read</source>
        <translation>le fichier ne peut pas être lu</translation>
    </message>
</context>
<context>
    <name>InteractiveHistoryPreview</name>
    <message>
        <source>Copy 240pt beside the number, or copy / clear your note inside the field.</source>
        <translation>Copiez 240pt près du nombre, ou copiez / effacez la note du champ.</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy %1</source>
        <translation>Copier %1</translation>
    </message>
    <message>
        <source>Button width</source>
        <translation>Largeur du bouton</translation>
    </message>
    <message>
        <source>Add a note…</source>
        <translation>Ajouter une note…</translation>
    </message>
    <message>
        <source>Copy note</source>
        <translation>Copier la note</translation>
    </message>
    <message>
        <source>Clear note</source>
        <translation>Effacer la note</translation>
    </message>
    <message>
        <source>Copied %1</source>
        <translation>%1 copié</translation>
    </message>
    <message>
        <source>Copied note %1</source>
        <translation>Note %1 copiée</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
</context>
<context>
    <name>LastSave</name>
    <message>
        <source>Linnaro couldn&apos;t save your latest changes to %1: %2.</source>
        <translation>Linnaro n’a pas pu enregistrer vos dernières modifications dans %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Quit Linnaro</source>
        <translation>Quitter Linnaro</translation>
    </message>
    <message>
        <source>Quitting now loses the measurements and notes that are not saved.</source>
        <translation>Quitter maintenant perd les mesures et les notes non enregistrées.</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Quit Anyway</source>
        <translation>Quitter quand même</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
</context>
<context>
    <name>MeasurePage</name>
    <message>
        <source>Hold &amp; drag to measure</source>
        <translation>Maintenir et glisser pour mesurer</translation>
    </message>
    <message>
        <source>Your Mac works normally until you hold %1. Click to set 0, drag across or down, and release to pin.</source>
        <translation>Votre Mac fonctionne normalement jusqu’à ce que vous mainteniez %1. Cliquez pour poser le 0, faites glisser en travers ou vers le bas, puis relâchez pour épingler.</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Maintenez</translation>
    </message>
    <message>
        <source>and drag anywhere</source>
        <translation>et faites glisser n’importe où</translation>
    </message>
</context>
<context>
    <name>MeasureTool</name>
    <message>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Espacement</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Libre</translation>
    </message>
</context>
<context>
    <name>OnboardingPanelController</name>
    <message>
        <source>Welcome to Linnaro</source>
        <translation>Bienvenue dans Linnaro</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Welcome to Linnaro</source>
        <translation>Bienvenue dans Linnaro</translation>
    </message>
    <message>
        <source>Close the walkthrough</source>
        <translation>Fermer la présentation</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Passer</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Start Measuring</source>
        <translation>Commencer à mesurer</translation>
    </message>
</context>
<context>
    <name>OverlayController</name>
    <message>
        <source>Edge tools are off: no picture of the screen</source>
        <translation>Outils de bord désactivés&#xa0;: aucune image de l’écran</translation>
    </message>
    <message>
        <source>Edge tools read the screen when measuring starts: start again</source>
        <translation>Les outils de bord lisent l’écran au début de la mesure&#xa0;: relancez</translation>
    </message>
</context>
<context>
    <name>SaveProblemNotice</name>
    <message>
        <source>Measurements and settings can&apos;t be saved: %1</source>
        <translation>Impossible d’enregistrer les mesures et les réglages&#xa0;: %1</translation>
    </message>
    <message>
        <source>Measurements can&apos;t be saved: %1; settings can&apos;t be saved: %2</source>
        <translation>Impossible d’enregistrer les mesures&#xa0;: %1&#xa0;; impossible d’enregistrer les réglages&#xa0;: %2</translation>
    </message>
    <message>
        <source>Measurements can&apos;t be saved: %1</source>
        <translation>Impossible d’enregistrer les mesures&#xa0;: %1</translation>
    </message>
    <message>
        <source>Settings can&apos;t be saved: %1</source>
        <translation>Impossible d’enregistrer les réglages&#xa0;: %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t read the history: %1 will be kept aside at the next save</source>
        <translation>Historique illisible&#xa0;: %1 sera mis de côté au prochain enregistrement</translation>
    </message>
    <message>
        <source>Couldn&apos;t read the history: %1 was kept as %2 and a new one started</source>
        <translation>Historique illisible&#xa0;: %1 a été conservé sous %2 et un nouveau a été commencé</translation>
    </message>
</context>
<context>
    <name>ScreenGrabber</name>
    <message>
        <source>Edge tools are off: the screen&apos;s pixels could not be read</source>
        <translation>Outils de bord désactivés&#xa0;: impossible de lire les pixels de l’écran</translation>
    </message>
    <message>
        <source>Edge tools are off: this desktop does not share the screen&apos;s pixels</source>
        <translation>Outils de bord désactivés&#xa0;: ce bureau ne partage pas les pixels de l’écran</translation>
    </message>
</context>
<context>
    <name>ScreenOverlayView</name>
    <message>
        <source>Copied %1</source>
        <translation>%1 copié</translation>
    </message>
    <message>
        <source>Pin %1</source>
        <translation>Repère %1</translation>
    </message>
    <message>
        <source>Copy %1</source>
        <translation>Copier %1</translation>
    </message>
    <message>
        <source>Close pin %1</source>
        <translation>Fermer le repère %1</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Allow Linnaro in System Settings → General → Login Items</source>
        <translation>Autorisez Linnaro dans Réglages Système → Général → Ouverture</translation>
    </message>
</context>
<context>
    <name>SettingsMenu</name>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Measure with</source>
        <translation>Mesurer avec</translation>
    </message>
    <message>
        <source>Hold key</source>
        <translation>Touche de maintien</translation>
    </message>
    <message>
        <source>Custom shortcut…</source>
        <translation>Raccourci personnalisé…</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Mesures</translation>
    </message>
    <message>
        <source>Stay on screen</source>
        <translation>Rester à l’écran</translation>
    </message>
    <message>
        <source>Fade after %1 seconds</source>
        <translation>Disparaître après %1 secondes</translation>
    </message>
    <message>
        <source>Snapping</source>
        <translation>Aimantation</translation>
    </message>
    <message>
        <source>Snap to earlier measurements</source>
        <translation>Aimanter aux mesures précédentes</translation>
    </message>
    <message>
        <source>Snap to Edges</source>
        <translation>Aimanter aux bords</translation>
    </message>
    <message>
        <source>Count in</source>
        <translation>Unité</translation>
    </message>
    <message>
        <source>Points (pt)</source>
        <translation>Points (pt)</translation>
    </message>
    <message>
        <source>Pixels (px)</source>
        <translation>Pixels (px)</translation>
    </message>
    <message>
        <source>Calibrate…</source>
        <translation>Calibrer…</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Tout copier</translation>
    </message>
    <message>
        <source>Export History…</source>
        <translation>Exporter l’historique…</translation>
    </message>
    <message>
        <source>App</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
    <message>
        <source>Show in Dock</source>
        <translation>Afficher dans le Dock</translation>
    </message>
    <message>
        <source>How to Use…</source>
        <translation>Mode d’emploi…</translation>
    </message>
    <message>
        <source>Quit Linnaro</source>
        <translation>Quitter Linnaro</translation>
    </message>
    <message>
        <source>Hold %1 (click through otherwise)</source>
        <translation>Maintenir %1 (sinon cliquer au travers)</translation>
    </message>
    <message>
        <source>One measurement after Start</source>
        <translation>Une mesure après Démarrer</translation>
    </message>
    <message>
        <source>Always capture the mouse</source>
        <translation>Toujours capturer la souris</translation>
    </message>
    <message>
        <source>Hold key: %1</source>
        <translation>Touche de maintien&#xa0;: %1</translation>
    </message>
    <message>
        <source>Pause / resume: %1</source>
        <translation>Pause / reprise&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Make it yours</source>
        <translation>À votre façon</translation>
    </message>
    <message>
        <source>Pick your defaults now — you can change these anytime from the gear icon or top menu bar.</source>
        <translation>Choisissez vos réglages — modifiables ensuite via l’engrenage ou la barre des menus.</translation>
    </message>
    <message>
        <source>HOLD KEY TO MEASURE</source>
        <translation>TOUCHE À MAINTENIR POUR MESURER</translation>
    </message>
    <message>
        <source>Pause / resume shortcut</source>
        <translation>Raccourci pause / reprise</translation>
    </message>
    <message>
        <source>Click to record any key combo</source>
        <translation>Cliquez pour enregistrer une combinaison</translation>
    </message>
    <message>
        <source>Points (pt)</source>
        <translation>Points (pt)</translation>
    </message>
    <message>
        <source>Pixels (px)</source>
        <translation>Pixels (px)</translation>
    </message>
    <message>
        <source>Count in</source>
        <translation>Unité</translation>
    </message>
    <message>
        <source>Points (pt) or physical pixels (px)</source>
        <translation>Points (pt) ou pixels physiques (px)</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
    <message>
        <source>Show in Dock</source>
        <translation>Afficher dans le Dock</translation>
    </message>
</context>
<context>
    <name>ShortcutRecorderButton</name>
    <message>
        <source>Press shortcut…</source>
        <translation>Appuyez sur le raccourci…</translation>
    </message>
    <message>
        <source>Press any modifier + key, or Esc to cancel</source>
        <translation>Appuyez sur un modificateur + une touche, ou Échap pour annuler</translation>
    </message>
    <message>
        <source>Click to change shortcut</source>
        <translation>Cliquez pour changer le raccourci</translation>
    </message>
    <message>
        <source>Recording the pause/resume shortcut</source>
        <translation>Enregistrement du raccourci pause/reprise</translation>
    </message>
    <message>
        <source>Pause/resume shortcut %1</source>
        <translation>Raccourci pause/reprise %1</translation>
    </message>
</context>
<context>
    <name>StartStopButton</name>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Mesurer</translation>
    </message>
</context>
<context>
    <name>StatusMenu</name>
    <message>
        <source>Copy All</source>
        <translation>Tout copier</translation>
    </message>
    <message>
        <source>Export History…</source>
        <translation>Exporter l’historique…</translation>
    </message>
    <message>
        <source>Measure with</source>
        <translation>Mesurer avec</translation>
    </message>
    <message>
        <source>Hold %1 (click through otherwise)</source>
        <translation>Maintenir %1 (sinon cliquer au travers)</translation>
    </message>
    <message>
        <source>One measurement after Start</source>
        <translation>Une mesure après Démarrer</translation>
    </message>
    <message>
        <source>Always capture the mouse</source>
        <translation>Toujours capturer la souris</translation>
    </message>
    <message>
        <source>Hold key</source>
        <translation>Touche de maintien</translation>
    </message>
    <message>
        <source>Pause / resume shortcut</source>
        <translation>Raccourci pause / reprise</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Mesures</translation>
    </message>
    <message>
        <source>Stay on screen</source>
        <translation>Rester à l’écran</translation>
    </message>
    <message>
        <source>Fade after %1 seconds</source>
        <translation>Disparaître après %1 secondes</translation>
    </message>
    <message>
        <source>Snapping</source>
        <translation>Aimantation</translation>
    </message>
    <message>
        <source>Snap to earlier measurements</source>
        <translation>Aimanter aux mesures précédentes</translation>
    </message>
    <message>
        <source>Snap to Edges</source>
        <translation>Aimanter aux bords</translation>
    </message>
    <message>
        <source>Count in</source>
        <translation>Unité</translation>
    </message>
    <message>
        <source>Points (pt)</source>
        <translation>Points (pt)</translation>
    </message>
    <message>
        <source>Pixels (px)</source>
        <translation>Pixels (px)</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>Calibrate…</source>
        <translation>Calibrer…</translation>
    </message>
    <message>
        <source>App</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
    <message>
        <source>Show in Dock</source>
        <translation>Afficher dans le Dock</translation>
    </message>
    <message>
        <source>How to Use…</source>
        <translation>Mode d’emploi…</translation>
    </message>
    <message>
        <source>Quit Linnaro</source>
        <translation>Quitter Linnaro</translation>
    </message>
    <message>
        <source>Custom shortcut…</source>
        <translation>Raccourci personnalisé…</translation>
    </message>
    <message>
        <source>Stop Measuring</source>
        <translation>Arrêter de mesurer</translation>
    </message>
    <message>
        <source>Start Measuring</source>
        <translation>Commencer à mesurer</translation>
    </message>
    <message>
        <source>Hide History</source>
        <translation>Masquer l’historique</translation>
    </message>
    <message>
        <source>Show History</source>
        <translation>Afficher l’historique</translation>
    </message>
    <message>
        <source>Show Measurements</source>
        <translation>Afficher les mesures</translation>
    </message>
    <message>
        <source>Hide Measurements</source>
        <translation>Masquer les mesures</translation>
    </message>
    <message>
        <source>Hold key: %1</source>
        <translation>Touche de maintien&#xa0;: %1</translation>
    </message>
    <message>
        <source>Pause / resume: %1</source>
        <translation>Pause / reprise&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>StepDots</name>
    <message>
        <source>Step %1 of %2</source>
        <translation>Étape %1 sur %2</translation>
    </message>
    <message>
        <source>current</source>
        <translation>actuelle</translation>
    </message>
</context>
<context>
    <name>ToolMenu</name>
    <message>
        <source>Tool: %1</source>
        <translation>Outil&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>TryMeasurePad</name>
    <message>
        <source>Nice! You measured %1pt — try again or click Next.</source>
        <translation>Bravo, %1pt&#xa0;! Recommencez ou cliquez sur Suivant.</translation>
    </message>
    <message>
        <source>Holding %1 — now click and drag across the card!</source>
        <translation>%1 maintenu — faites glisser sur la carte&#xa0;!</translation>
    </message>
    <message>
        <source>Hold %1 first, then drag inside the box.</source>
        <translation>Maintenez d’abord %1, puis glissez ici.</translation>
    </message>
    <message>
        <source>TRY IT — hold %1 and drag across the card:</source>
        <translation>ESSAYEZ — maintenez %1 et faites glisser sur la carte&#xa0;:</translation>
    </message>
</context>
<context>
    <name>TryMeasureStage</name>
    <message>
        <source>%1pt</source>
        <translation>%1pt</translation>
    </message>
    <message>
        <source>Drag across this 240pt card</source>
        <translation>Mesurez cette carte de 240pt</translation>
    </message>
</context>
<context>
    <name>UnitsMenu</name>
    <message>
        <source>Millimetres (mm)</source>
        <translation>Millimètres (mm)</translation>
    </message>
    <message>
        <source>Centimetres (cm)</source>
        <translation>Centimètres (cm)</translation>
    </message>
    <message>
        <source>Inches (in)</source>
        <translation>Pouces (in)</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>Units: %1</source>
        <translation>Unités&#xa0;: %1</translation>
    </message>
    <message>
        <source>Custom scale…</source>
        <translation>Échelle personnalisée…</translation>
    </message>
    <message>
        <source>Custom: 1 pt = %1 %2…</source>
        <translation>Personnalisée&#xa0;: 1 pt = %1 %2…</translation>
    </message>
</context>
</TS>
