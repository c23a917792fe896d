<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Application</name>
    <message>
        <source>Your desktop may not pass this shortcut on to Linnaro while another program&apos;s window is active; Start Measuring always works.</source>
        <translation>Ihr Desktop gibt dieses Kürzel eventuell nicht an Linnaro weiter, solange das Fenster eines anderen Programms aktiv ist; „Messen starten“ funktioniert immer.</translation>
    </message>
</context>
<context>
    <name>CalibrationCard</name>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Calibrate this screen</source>
        <translation>Diesen Bildschirm kalibrieren</translation>
    </message>
    <message>
        <source>Hold a bank card (or anything of known length) against the screen and drag along its long edge.</source>
        <translation>Halten Sie eine Bankkarte (oder etwas anderes bekannter Länge) an den Bildschirm und ziehen Sie an ihrer langen Kante entlang.</translation>
    </message>
    <message>
        <source>Forget Calibration</source>
        <translation>Kalibrierung vergessen</translation>
    </message>
    <message>
        <source>Use the size the screen reports again</source>
        <translation>Wieder die vom Bildschirm gemeldete Größe verwenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Verwenden</translation>
    </message>
</context>
<context>
    <name>CalibrationSession</name>
    <message>
        <source>Type the object&apos;s length, for example 85.60.</source>
        <translation>Geben Sie die Länge des Gegenstands ein, zum Beispiel 85.60.</translation>
    </message>
    <message>
        <source>Drag from one end of the edge to the other.</source>
        <translation>Ziehen Sie von einem Ende der Kante zum anderen.</translation>
    </message>
    <message>
        <source>Too short: drag along the whole edge.</source>
        <translation>Zu kurz: ziehen Sie an der ganzen Kante entlang.</translation>
    </message>
    <message>
        <source>≈ %1 px per inch is not a screen: check the length and its unit.</source>
        <translation>≈ %1 px pro Zoll ist kein Bildschirm: prüfen Sie die Länge und ihre Einheit.</translation>
    </message>
    <message>
        <source>%1 px  ·  ≈ %2 px per inch</source>
        <translation>%1 px  ·  ≈ %2 px pro Zoll</translation>
    </message>
    <message>
        <source>This screen does not report a size that can be used.</source>
        <translation>Dieser Bildschirm meldet keine brauchbare Größe.</translation>
    </message>
    <message>
        <source>Now ≈ %1 px per inch, from an earlier calibration.</source>
        <translation>Jetzt ≈ %1 px pro Zoll, aus einer früheren Kalibrierung.</translation>
    </message>
    <message>
        <source>Now ≈ %1 px per inch, as the screen reports.</source>
        <translation>Jetzt ≈ %1 px pro Zoll, wie vom Bildschirm gemeldet.</translation>
    </message>
</context>
<context>
    <name>CalibrationWindow</name>
    <message>
        <source>Linnaro calibration</source>
        <translation>Linnaro-Kalibrierung</translation>
    </message>
</context>
<context>
    <name>ClearAllButton</name>
    <message>
        <source>Clear?</source>
        <translation>Löschen?</translation>
    </message>
    <message>
        <source>Clear all measurements</source>
        <translation>Alle Messungen löschen</translation>
    </message>
    <message>
        <source>Clear? Press again to delete every measurement</source>
        <translation>Löschen? Erneut drücken, um alle Messungen zu löschen</translation>
    </message>
</context>
<context>
    <name>ControlsPage</name>
    <message>
        <source>Saved history &amp; quick controls</source>
        <translation>Verlauf &amp; schnelle Steuerung</translation>
    </message>
    <message>
        <source>Every measurement is saved locally. Label it, copy in one click, or hide pins whenever you need a clear screen.</source>
        <translation>Jede Messung wird lokal gespeichert. Beschriften Sie sie, kopieren Sie mit einem Klick oder blenden Sie Pins aus, wenn Sie freie Sicht brauchen.</translation>
    </message>
    <message>
        <source>Pause or resume anytime:</source>
        <translation>Jederzeit pausieren oder fortsetzen:</translation>
    </message>
</context>
<context>
    <name>CopyButton</name>
    <message>
        <source>Copied %1</source>
        <translation>%1 kopiert</translation>
    </message>
</context>
<context>
    <name>CustomScaleInput</name>
    <message>
        <source>Type a number above 0, like 0.0353</source>
        <translation>Zahl über 0 eingeben, z.&#xa0;B. 0.0353</translation>
    </message>
    <message>
        <source>Type a number from %1 to %2</source>
        <translation>Zahl von %1 bis %2 eingeben</translation>
    </message>
    <message>
        <source>Type a short unit name, like m</source>
        <translation>Kurzen Einheitennamen eingeben, z.&#xa0;B. m</translation>
    </message>
    <message>
        <source>Unit names take up to %1 characters</source>
        <translation>Einheitennamen haben höchstens %1 Zeichen</translation>
    </message>
</context>
<context>
    <name>CustomScalePanelController</name>
    <message>
        <source>Custom scale</source>
        <translation>Eigener Maßstab</translation>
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
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Units per point</source>
        <translation>Einheiten pro Punkt</translation>
    </message>
    <message>
        <source>Unit name</source>
        <translation>Name der Einheit</translation>
    </message>
    <message>
        <source>Custom scale</source>
        <translation>Eigener Maßstab</translation>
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
        <translation>Ihr Mac</translation>
    </message>
    <message>
        <source>your computer</source>
        <extracomment>Replaces &quot;your Mac&quot; in the texts on Linux.</extracomment>
        <translation>Ihr Computer</translation>
    </message>
    <message>
        <source>top menu bar</source>
        <extracomment>The macOS phrase as the translated texts write it, replaced on Linux by &quot;tray menu&quot;.</extracomment>
        <translation>die Menüleiste oben</translation>
    </message>
    <message>
        <source>tray menu</source>
        <extracomment>Replaces &quot;top menu bar&quot; in the texts on Linux.</extracomment>
        <translation>das Menü im Infobereich</translation>
    </message>
    <message>
        <source>Dock</source>
        <extracomment>The macOS Dock as the translated texts write it (with its article or preposition where the grammar needs them), replaced on Linux by &quot;taskbar&quot;.</extracomment>
        <translation>im Dock</translation>
    </message>
    <message>
        <source>taskbar</source>
        <extracomment>Replaces &quot;Dock&quot; in the texts on Linux.</extracomment>
        <translation>in der Taskleiste</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <extracomment>The Ctrl key as keyboards in this language print it (German: Strg).</extracomment>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Alt</source>
        <extracomment>The Alt key as keyboards in this language print it.</extracomment>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Shift</source>
        <extracomment>The Shift key as keyboards in this language print it (French: Maj).</extracomment>
        <translation>Shift</translation>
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
        <translation>Noch keine Messungen</translation>
    </message>
</context>
<context>
    <name>EyeButton</name>
    <message>
        <source>Show measurements on screen</source>
        <translation>Messungen auf dem Bildschirm anzeigen</translation>
    </message>
    <message>
        <source>Hide measurements on screen</source>
        <translation>Messungen auf dem Bildschirm ausblenden</translation>
    </message>
</context>
<context>
    <name>HintContent</name>
    <message>
        <source>Drag across or down to measure once</source>
        <translation>Einmal quer oder nach unten ziehen, um zu messen</translation>
    </message>
    <message>
        <source>to cancel</source>
        <translation>zum Abbrechen</translation>
    </message>
    <message>
        <source>Click and drag across or down to measure</source>
        <translation>Klicken und quer oder nach unten ziehen, um zu messen</translation>
    </message>
    <message>
        <source>to exit</source>
        <translation>zum Beenden</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Halten Sie</translation>
    </message>
    <message>
        <source>and drag to measure</source>
        <translation>gedrückt und ziehen Sie zum Messen</translation>
    </message>
    <message>
        <source>%1, snapping to edges</source>
        <translation>%1, rastet an Kanten ein</translation>
    </message>
    <message>
        <source>to switch</source>
        <translation>zum Wechseln</translation>
    </message>
    <message>
        <source>edges</source>
        <translation>Kanten</translation>
    </message>
</context>
<context>
    <name>HistoryDays</name>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
</context>
<context>
    <name>HistoryExport</name>
    <message>
        <source>Linnaro couldn&apos;t export the history to “%1” in %2: %3.</source>
        <translation>Linnaro konnte den Verlauf nicht als „%1“ in %2 exportieren: %3.</translation>
    </message>
</context>
<context>
    <name>HistoryExporter</name>
    <message>
        <source>Export History</source>
        <translation>Verlauf exportieren</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>“%1” already exists. Do you want to replace it?</source>
        <translation>„%1“ ist bereits vorhanden. Möchten Sie es ersetzen?</translation>
    </message>
</context>
<context>
    <name>HistoryFileIo</name>
    <message>
        <source>disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>der Datenträger ist schreibgeschützt</translation>
    </message>
    <message>
        <source>its folder can&apos;t be created</source>
        <translation>ihr Ordner lässt sich nicht anlegen</translation>
    </message>
    <message>
        <source>the unreadable file in its place can&apos;t be moved aside</source>
        <translation>die unlesbare Datei an ihrer Stelle lässt sich nicht beiseitelegen</translation>
    </message>
    <message>
        <source>the folder is read-only</source>
        <translation>der Ordner ist schreibgeschützt</translation>
    </message>
    <message>
        <source>it links to %1, whose folder is missing</source>
        <translation>sie verweist auf %1, dessen Ordner fehlt</translation>
    </message>
    <message>
        <source>its folder is missing</source>
        <translation>ihr Ordner fehlt</translation>
    </message>
    <message>
        <source>too many links lead to it</source>
        <translation>zu viele Verknüpfungen führen zu ihr</translation>
    </message>
    <message>
        <source>a folder is in its place</source>
        <translation>an ihrer Stelle liegt ein Ordner</translation>
    </message>
    <message>
        <source>a disk error</source>
        <translation>ein Datenträgerfehler</translation>
    </message>
</context>
<context>
    <name>HistoryFilterField</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Filter leeren</translation>
    </message>
    <message>
        <source>Filter by note or value</source>
        <translation>Nach Notiz oder Wert filtern</translation>
    </message>
</context>
<context>
    <name>HistoryHeader</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%1 of %2 measurements match</source>
        <translation>%1 von %2 Messungen passen</translation>
    </message>
    <message>
        <source>Filter (%1)</source>
        <translation>Filtern (%1)</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtern</translation>
    </message>
    <message>
        <source>Shows measurements whose value or note match what you type</source>
        <translation>Zeigt Messungen, deren Wert oder Notiz zum Eingegebenen passt</translation>
    </message>
</context>
<context>
    <name>HistoryListView</name>
    <message>
        <source>Copied %1</source>
        <translation>%1 kopiert</translation>
    </message>
    <message>
        <source>Copied note %1</source>
        <translation>Notiz %1 kopiert</translation>
    </message>
    <message>
        <source>Copy note</source>
        <translation>Notiz kopieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>HistoryRow</name>
    <message>
        <source>Copy %1</source>
        <translation>%1 kopieren</translation>
    </message>
    <message>
        <source>Copy note</source>
        <translation>Notiz kopieren</translation>
    </message>
    <message>
        <source>Clear note</source>
        <translation>Notiz leeren</translation>
    </message>
    <message>
        <source>points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>millimetres</source>
        <translation>Millimeter</translation>
    </message>
    <message>
        <source>centimetres</source>
        <translation>Zentimeter</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>horizontal</source>
        <translation>horizontal</translation>
    </message>
    <message>
        <source>vertical</source>
        <translation>vertikal</translation>
    </message>
    <message>
        <source>%1 %2, %3, %4</source>
        <translation>%1 %2, %3, %4</translation>
    </message>
    <message>
        <source>, note: %1</source>
        <translation>, Notiz: %1</translation>
    </message>
    <message>
        <source>Add note</source>
        <translation>Notiz hinzufügen</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
    </message>
    <message>
        <source>add note</source>
        <translation>Notiz hinzufügen</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>No matches</source>
        <translation>Keine Treffer</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen…</translation>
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
        <translation>Messen pausieren oder fortsetzen</translation>
    </message>
    <message>
        <source>Hold to measure</source>
        <translation>Halten zum Messen</translation>
    </message>
</context>
<context>
    <name>HowTo</name>
    <message>
        <source>Hold %1 and drag across or down. Otherwise clicks pass through.</source>
        <translation>Halten Sie %1 gedrückt und ziehen Sie quer oder nach unten. Sonst gehen Klicks durch.</translation>
    </message>
    <message>
        <source>Press Start, then drag across or down once. Esc cancels.</source>
        <translation>Drücken Sie Start und ziehen Sie einmal quer oder nach unten. Esc bricht ab.</translation>
    </message>
    <message>
        <source>Drag across or down anywhere. Press Esc to stop.</source>
        <translation>Ziehen Sie irgendwo quer oder nach unten. Esc beendet.</translation>
    </message>
    <message>
        <source>Pins fade after %1 seconds.</source>
        <translation>Pins verblassen nach %1 Sekunden.</translation>
    </message>
    <message>
        <source>Pins stay until you close them.</source>
        <translation>Pins bleiben, bis Sie sie schließen.</translation>
    </message>
    <message>
        <source>Change this in the gear menu.</source>
        <translation>Das ändern Sie im Zahnradmenü.</translation>
    </message>
    <message>
        <source>On Wayland, %1 works only over Linnaro&apos;s windows; elsewhere press Start, or bind the command linnaro --toggle to a key in your desktop&apos;s keyboard settings.</source>
        <translation>Unter Wayland wirkt %1 nur über den Fenstern von Linnaro; anderswo drücken Sie Start oder legen den Befehl linnaro --toggle in den Tastatureinstellungen Ihres Desktops auf eine Taste.</translation>
    </message>
</context>
<context>
    <name>IniFileDefaults</name>
    <message>
        <source>the file can&apos;t be read</source>
        <translation>die Datei lässt sich nicht lesen</translation>
    </message>
</context>
<context>
    <name>InteractiveHistoryPreview</name>
    <message>
        <source>Copy 240pt beside the number, or copy / clear your note inside the field.</source>
        <translation>240pt neben der Zahl kopieren, oder die Notiz im Feld kopieren / leeren.</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy %1</source>
        <translation>%1 kopieren</translation>
    </message>
    <message>
        <source>Button width</source>
        <translation>Breite der Schaltfläche</translation>
    </message>
    <message>
        <source>Add a note…</source>
        <translation>Notiz hinzufügen…</translation>
    </message>
    <message>
        <source>Copy note</source>
        <translation>Notiz kopieren</translation>
    </message>
    <message>
        <source>Clear note</source>
        <translation>Notiz leeren</translation>
    </message>
    <message>
        <source>Copied %1</source>
        <translation>%1 kopiert</translation>
    </message>
    <message>
        <source>Copied note %1</source>
        <translation>Notiz %1 kopiert</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>LastSave</name>
    <message>
        <source>Linnaro couldn&apos;t save your latest changes to %1: %2.</source>
        <translation>Linnaro konnte Ihre letzten Änderungen nicht in %1 speichern: %2.</translation>
    </message>
    <message>
        <source>Quit Linnaro</source>
        <translation>Linnaro beenden</translation>
    </message>
    <message>
        <source>Quitting now loses the measurements and notes that are not saved.</source>
        <translation>Wenn Sie jetzt beenden, gehen die nicht gespeicherten Messungen und Notizen verloren.</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Quit Anyway</source>
        <translation>Trotzdem beenden</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einsetzen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
</context>
<context>
    <name>MeasurePage</name>
    <message>
        <source>Hold &amp; drag to measure</source>
        <translation>Halten und ziehen zum Messen</translation>
    </message>
    <message>
        <source>Your Mac works normally until you hold %1. Click to set 0, drag across or down, and release to pin.</source>
        <translation>Ihr Mac arbeitet ganz normal, bis Sie %1 gedrückt halten. Klicken Sie, um 0 zu setzen, ziehen Sie quer oder nach unten, und lassen Sie los, um die Messung anzuheften.</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Halten Sie</translation>
    </message>
    <message>
        <source>and drag anywhere</source>
        <translation>gedrückt und ziehen Sie irgendwo</translation>
    </message>
</context>
<context>
    <name>MeasureTool</name>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Frei</translation>
    </message>
</context>
<context>
    <name>OnboardingPanelController</name>
    <message>
        <source>Welcome to Linnaro</source>
        <translation>Willkommen bei Linnaro</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Welcome to Linnaro</source>
        <translation>Willkommen bei Linnaro</translation>
    </message>
    <message>
        <source>Close the walkthrough</source>
        <translation>Einführung schließen</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Start Measuring</source>
        <translation>Messen starten</translation>
    </message>
</context>
<context>
    <name>OverlayController</name>
    <message>
        <source>Edge tools are off: no picture of the screen</source>
        <translation>Kantenwerkzeuge aus: kein Bild des Bildschirms</translation>
    </message>
    <message>
        <source>Edge tools read the screen when measuring starts: start again</source>
        <translation>Kantenwerkzeuge lesen den Bildschirm beim Start des Messens: neu starten</translation>
    </message>
</context>
<context>
    <name>SaveProblemNotice</name>
    <message>
        <source>Measurements and settings can&apos;t be saved: %1</source>
        <translation>Messungen und Einstellungen können nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Measurements can&apos;t be saved: %1; settings can&apos;t be saved: %2</source>
        <translation>Messungen können nicht gespeichert werden: %1; Einstellungen können nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Measurements can&apos;t be saved: %1</source>
        <translation>Messungen können nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Settings can&apos;t be saved: %1</source>
        <translation>Einstellungen können nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t read the history: %1 will be kept aside at the next save</source>
        <translation>Verlauf nicht lesbar: %1 wird beim nächsten Speichern beiseitegelegt</translation>
    </message>
    <message>
        <source>Couldn&apos;t read the history: %1 was kept as %2 and a new one started</source>
        <translation>Verlauf nicht lesbar: %1 wurde als %2 aufbewahrt und ein neuer begonnen</translation>
    </message>
</context>
<context>
    <name>ScreenGrabber</name>
    <message>
        <source>Edge tools are off: the screen&apos;s pixels could not be read</source>
        <translation>Kantenwerkzeuge aus: die Pixel des Bildschirms ließen sich nicht lesen</translation>
    </message>
    <message>
        <source>Edge tools are off: this desktop does not share the screen&apos;s pixels</source>
        <translation>Kantenwerkzeuge aus: dieser Desktop gibt die Pixel des Bildschirms nicht frei</translation>
    </message>
</context>
<context>
    <name>ScreenOverlayView</name>
    <message>
        <source>Copied %1</source>
        <translation>%1 kopiert</translation>
    </message>
    <message>
        <source>Pin %1</source>
        <translation>Pin %1</translation>
    </message>
    <message>
        <source>Copy %1</source>
        <translation>%1 kopieren</translation>
    </message>
    <message>
        <source>Close pin %1</source>
        <translation>Pin %1 schließen</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Allow Linnaro in System Settings → General → Login Items</source>
        <translation>Erlauben Sie Linnaro unter Systemeinstellungen → Allgemein → Anmeldeobjekte</translation>
    </message>
</context>
<context>
    <name>SettingsMenu</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Measure with</source>
        <translation>Messen mit</translation>
    </message>
    <message>
        <source>Hold key</source>
        <translation>Haltetaste</translation>
    </message>
    <message>
        <source>Custom shortcut…</source>
        <translation>Eigenes Tastenkürzel…</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Messungen</translation>
    </message>
    <message>
        <source>Stay on screen</source>
        <translation>Auf dem Bildschirm bleiben</translation>
    </message>
    <message>
        <source>Fade after %1 seconds</source>
        <translation>Nach %1 Sekunden ausblenden</translation>
    </message>
    <message>
        <source>Snapping</source>
        <translation>Einrasten</translation>
    </message>
    <message>
        <source>Snap to earlier measurements</source>
        <translation>An früheren Messungen einrasten</translation>
    </message>
    <message>
        <source>Snap to Edges</source>
        <translation>An Kanten einrasten</translation>
    </message>
    <message>
        <source>Count in</source>
        <translation>Maßeinheit</translation>
    </message>
    <message>
        <source>Points (pt)</source>
        <translation>Punkte (pt)</translation>
    </message>
    <message>
        <source>Pixels (px)</source>
        <translation>Pixel (px)</translation>
    </message>
    <message>
        <source>Calibrate…</source>
        <translation>Kalibrieren…</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Alle kopieren</translation>
    </message>
    <message>
        <source>Export History…</source>
        <translation>Verlauf exportieren…</translation>
    </message>
    <message>
        <source>App</source>
        <translation>App</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Bei Anmeldung starten</translation>
    </message>
    <message>
        <source>Show in Dock</source>
        <translation>Im Dock anzeigen</translation>
    </message>
    <message>
        <source>How to Use…</source>
        <translation>Anleitung…</translation>
    </message>
    <message>
        <source>Quit Linnaro</source>
        <translation>Linnaro beenden</translation>
    </message>
    <message>
        <source>Hold %1 (click through otherwise)</source>
        <translation>%1 halten (sonst durchklicken)</translation>
    </message>
    <message>
        <source>One measurement after Start</source>
        <translation>Eine Messung nach Start</translation>
    </message>
    <message>
        <source>Always capture the mouse</source>
        <translation>Maus immer erfassen</translation>
    </message>
    <message>
        <source>Hold key: %1</source>
        <translation>Haltetaste: %1</translation>
    </message>
    <message>
        <source>Pause / resume: %1</source>
        <translation>Pause / Fortsetzen: %1</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Make it yours</source>
        <translation>Ganz nach Ihrem Geschmack</translation>
    </message>
    <message>
        <source>Pick your defaults now — you can change these anytime from the gear icon or top menu bar.</source>
        <translation>Wählen Sie jetzt Ihre Voreinstellungen – Sie können sie jederzeit über das Zahnradsymbol oder die Menüleiste oben ändern.</translation>
    </message>
    <message>
        <source>HOLD KEY TO MEASURE</source>
        <translation>HALTETASTE ZUM MESSEN</translation>
    </message>
    <message>
        <source>Pause / resume shortcut</source>
        <translation>Kürzel für Pause / Fortsetzen</translation>
    </message>
    <message>
        <source>Click to record any key combo</source>
        <translation>Klicken, um eine Tastenkombination aufzunehmen</translation>
    </message>
    <message>
        <source>Points (pt)</source>
        <translation>Punkte (pt)</translation>
    </message>
    <message>
        <source>Pixels (px)</source>
        <translation>Pixel (px)</translation>
    </message>
    <message>
        <source>Count in</source>
        <translation>Maßeinheit</translation>
    </message>
    <message>
        <source>Points (pt) or physical pixels (px)</source>
        <translation>Punkte (pt) oder physische Pixel (px)</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Bei Anmeldung starten</translation>
    </message>
    <message>
        <source>Show in Dock</source>
        <translation>Im Dock anzeigen</translation>
    </message>
</context>
<context>
    <name>ShortcutRecorderButton</name>
    <message>
        <source>Press shortcut…</source>
        <translation>Kürzel drücken…</translation>
    </message>
    <message>
        <source>Press any modifier + key, or Esc to cancel</source>
        <translation>Beliebige Sondertaste + Taste drücken, oder Esc zum Abbrechen</translation>
    </message>
    <message>
        <source>Click to change shortcut</source>
        <translation>Klicken, um das Tastenkürzel zu ändern</translation>
    </message>
    <message>
        <source>Recording the pause/resume shortcut</source>
        <translation>Kürzel für Pause/Fortsetzen wird aufgenommen</translation>
    </message>
    <message>
        <source>Pause/resume shortcut %1</source>
        <translation>Kürzel für Pause/Fortsetzen %1</translation>
    </message>
</context>
<context>
    <name>StartStopButton</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Messen</translation>
    </message>
</context>
<context>
    <name>StatusMenu</name>
    <message>
        <source>Copy All</source>
        <translation>Alle kopieren</translation>
    </message>
    <message>
        <source>Export History…</source>
        <translation>Verlauf exportieren…</translation>
    </message>
    <message>
        <source>Measure with</source>
        <translation>Messen mit</translation>
    </message>
    <message>
        <source>Hold %1 (click through otherwise)</source>
        <translation>%1 halten (sonst durchklicken)</translation>
    </message>
    <message>
        <source>One measurement after Start</source>
        <translation>Eine Messung nach Start</translation>
    </message>
    <message>
        <source>Always capture the mouse</source>
        <translation>Maus immer erfassen</translation>
    </message>
    <message>
        <source>Hold key</source>
        <translation>Haltetaste</translation>
    </message>
    <message>
        <source>Pause / resume shortcut</source>
        <translation>Kürzel für Pause / Fortsetzen</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Messungen</translation>
    </message>
    <message>
        <source>Stay on screen</source>
        <translation>Auf dem Bildschirm bleiben</translation>
    </message>
    <message>
        <source>Fade after %1 seconds</source>
        <translation>Nach %1 Sekunden ausblenden</translation>
    </message>
    <message>
        <source>Snapping</source>
        <translation>Einrasten</translation>
    </message>
    <message>
        <source>Snap to earlier measurements</source>
        <translation>An früheren Messungen einrasten</translation>
    </message>
    <message>
        <source>Snap to Edges</source>
        <translation>An Kanten einrasten</translation>
    </message>
    <message>
        <source>Count in</source>
        <translation>Maßeinheit</translation>
    </message>
    <message>
        <source>Points (pt)</source>
        <translation>Punkte (pt)</translation>
    </message>
    <message>
        <source>Pixels (px)</source>
        <translation>Pixel (px)</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Calibrate…</source>
        <translation>Kalibrieren…</translation>
    </message>
    <message>
        <source>App</source>
        <translation>App</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Bei Anmeldung starten</translation>
    </message>
    <message>
        <source>Show in Dock</source>
        <translation>Im Dock anzeigen</translation>
    </message>
    <message>
        <source>How to Use…</source>
        <translation>Anleitung…</translation>
    </message>
    <message>
        <source>Quit Linnaro</source>
        <translation>Linnaro beenden</translation>
    </message>
    <message>
        <source>Custom shortcut…</source>
        <translation>Eigenes Tastenkürzel…</translation>
    </message>
    <message>
        <source>Stop Measuring</source>
        <translation>Messen beenden</translation>
    </message>
    <message>
        <source>Start Measuring</source>
        <translation>Messen starten</translation>
    </message>
    <message>
        <source>Hide History</source>
        <translation>Verlauf ausblenden</translation>
    </message>
    <message>
        <source>Show History</source>
        <translation>Verlauf anzeigen</translation>
    </message>
    <message>
        <source>Show Measurements</source>
        <translation>Messungen anzeigen</translation>
    </message>
    <message>
        <source>Hide Measurements</source>
        <translation>Messungen ausblenden</translation>
    </message>
    <message>
        <source>Hold key: %1</source>
        <translation>Haltetaste: %1</translation>
    </message>
    <message>
        <source>Pause / resume: %1</source>
        <translation>Pause / Fortsetzen: %1</translation>
    </message>
</context>
<context>
    <name>StepDots</name>
    <message>
        <source>Step %1 of %2</source>
        <translation>Schritt %1 von %2</translation>
    </message>
    <message>
        <source>current</source>
        <translation>aktuell</translation>
    </message>
</context>
<context>
    <name>ToolMenu</name>
    <message>
        <source>Tool: %1</source>
        <translation>Werkzeug: %1</translation>
    </message>
</context>
<context>
    <name>TryMeasurePad</name>
    <message>
        <source>Nice! You measured %1pt — try again or click Next.</source>
        <translation>Gut! %1pt gemessen – nochmal oder „Weiter“.</translation>
    </message>
    <message>
        <source>Holding %1 — now click and drag across the card!</source>
        <translation>%1 gehalten – jetzt über die Karte ziehen!</translation>
    </message>
    <message>
        <source>Hold %1 first, then drag inside the box.</source>
        <translation>Zuerst %1 halten, dann im Feld ziehen.</translation>
    </message>
    <message>
        <source>TRY IT — hold %1 and drag across the card:</source>
        <translation>AUSPROBIEREN – %1 halten und über die Karte ziehen:</translation>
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
        <translation>Über diese 240pt-Karte ziehen</translation>
    </message>
</context>
<context>
    <name>UnitsMenu</name>
    <message>
        <source>Millimetres (mm)</source>
        <translation>Millimeter (mm)</translation>
    </message>
    <message>
        <source>Centimetres (cm)</source>
        <translation>Zentimeter (cm)</translation>
    </message>
    <message>
        <source>Inches (in)</source>
        <translation>Zoll (in)</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Units: %1</source>
        <translation>Einheiten: %1</translation>
    </message>
    <message>
        <source>Custom scale…</source>
        <translation>Eigener Maßstab…</translation>
    </message>
    <message>
        <source>Custom: 1 pt = %1 %2…</source>
        <translation>Eigener: 1 pt = %1 %2…</translation>
    </message>
</context>
</TS>
