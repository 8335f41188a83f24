<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>AboutDlg</name>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
</context>
<context>
    <name>CaptionCues</name>
    <message>
        <source>The file holds no SubRip captions.</source>
        <translation>Die Datei enthält keine SubRip-Untertitel.</translation>
    </message>
    <message>
        <source>The file holds no WebVTT captions.</source>
        <translation>Die Datei enthält keine WebVTT-Untertitel.</translation>
    </message>
</context>
<context>
    <name>CaptionFinder</name>
    <message>
        <source>These subtitles are pictures; they cannot become text.</source>
        <translation>Diese Untertitel sind Bilder; sie können nicht zu Text werden.</translation>
    </message>
    <message>
        <source>Subtitles of this kind cannot be read.</source>
        <translation>Untertitel dieser Art können nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>CaptionList</name>
    <message>
        <source>Add captions file…</source>
        <translation>Untertiteldatei hinzufügen…</translation>
    </message>
    <message>
        <source>in the video, %1</source>
        <translation>im Video, %1</translation>
    </message>
    <message>
        <source>No captions found with the video.</source>
        <translation>Zum Video wurden keine Untertitel gefunden.</translation>
    </message>
    <message>
        <source>%1, shown first</source>
        <translation>%1, wird zuerst gezeigt</translation>
    </message>
    <message>
        <source>Add captions file</source>
        <translation>Untertiteldatei hinzufügen</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>Untertitel</translation>
    </message>
</context>
<context>
    <name>CaptionTrack</name>
    <message>
        <source>Captions</source>
        <translation>Untertitel</translation>
    </message>
</context>
<context>
    <name>CaptionWriter</name>
    <message>
        <source>Failed to read the captions file &apos;%1&apos;.</source>
        <translation>Die Untertiteldatei „%1“ konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; is too large to hold captions.</source>
        <translation>Die Datei „%1“ ist zu groß, um Untertitel zu enthalten.</translation>
    </message>
    <message>
        <source>Failed to read captions from &apos;%1&apos;: %2</source>
        <translation>Die Untertitel aus „%1“ konnten nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Failed to write the file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The encoding of the captions file &apos;%1&apos; is not known for certain: it is read as %2. If its text looks wrong, name its encoding.</source>
        <translation>Die Kodierung der Untertiteldatei „%1“ ist nicht sicher bekannt: Sie wird als %2 gelesen. Wenn ihr Text falsch aussieht, geben Sie ihre Kodierung an.</translation>
    </message>
</context>
<context>
    <name>Common</name>
    <message>
        <source>Failed to read the file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; ends inside an atom at offset %2.</source>
        <translation>Die Datei „%1“ endet innerhalb eines Atoms bei Position %2.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; has an atom of invalid size at offset %2.</source>
        <translation>Die Datei „%1“ enthält bei Position %2 ein Atom mit ungültiger Größe.</translation>
    </message>
    <message>
        <source>Invalid atom size.</source>
        <translation>Ungültige Atomgröße.</translation>
    </message>
    <message>
        <source>A chunk offset in the file &apos;%1&apos; is too large to move.</source>
        <translation>Ein Chunk-Offset in der Datei „%1“ ist zu groß, um verschoben zu werden.</translation>
    </message>
    <message>
        <source>Failed to write the file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Failed to create the file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Failed to open the file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Compressed MOOV atom does not supported.</source>
        <translation>Komprimierte MOOV-Atome werden nicht unterstützt.</translation>
    </message>
</context>
<context>
    <name>ConversionPass</name>
    <message>
        <source>Unknown video format &apos;%1&apos;.</source>
        <translation>Unbekanntes Videoformat „%1“.</translation>
    </message>
    <message>
        <source>Failed to convert the video file: %1 (&apos;%2&apos;).</source>
        <translation>Die Videodatei konnte nicht konvertiert werden: %1 („%2“).</translation>
    </message>
    <message>
        <source>The converted file &apos;%1&apos; is empty.</source>
        <translation>Die konvertierte Datei „%1“ ist leer.</translation>
    </message>
    <message>
        <source>The converted file &apos;%1&apos; cannot be read: %2</source>
        <translation>Die konvertierte Datei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The converted file &apos;%1&apos; plays %2 s of the video&apos;s %3 s.</source>
        <translation>Die konvertierte Datei „%1“ spielt %2 s der %3 s des Videos.</translation>
    </message>
    <message>
        <source>The video changed while it was being converted.</source>
        <translation>Das Video wurde während der Konvertierung verändert.</translation>
    </message>
    <message>
        <source>The video &apos;%1&apos; was not converted to %2: %3</source>
        <translation>Das Video &apos;%1&apos; wurde nicht in %2 umgewandelt: %3</translation>
    </message>
    <message>
        <source>Failed to convert the video file &apos;%1&apos;.</source>
        <translation>Die Videodatei „%1“ konnte nicht umgewandelt werden.</translation>
    </message>
</context>
<context>
    <name>ErrorWindowDlg</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>FFmpegEncoder</name>
    <message>
        <source>A required application component is missing(%1).</source>
        <translation>Eine benötigte Programmkomponente fehlt (%1).</translation>
    </message>
    <message>
        <source>An error occurred when converting the video file(%1,%2).</source>
        <translation>Beim Konvertieren der Videodatei ist ein Fehler aufgetreten (%1,%2).</translation>
    </message>
    <message>
        <source>Failed to convert the video file(%1).</source>
        <translation>Die Videodatei konnte nicht konvertiert werden (%1).</translation>
    </message>
    <message>
        <source>Failed to convert the video file: %1 (&apos;%2&apos;).</source>
        <translation>Die Videodatei konnte nicht konvertiert werden: %1 („%2“).</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Failed for an unknown reason.</source>
        <translation>Aus unbekanntem Grund fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>FtpFileManager</name>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Failed to read the file &apos;%1&apos;</source>
        <translation>Die Datei „%1“ konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>The temporary file could not be removed in time.</source>
        <translation>Die temporäre Datei konnte nicht rechtzeitig entfernt werden.</translation>
    </message>
    <message>
        <source>The server %1 does not offer TLS: the password and the files travel unencrypted.</source>
        <translation>Der Server %1 bietet kein TLS an: Passwort und Dateien werden unverschlüsselt übertragen.</translation>
    </message>
    <message>
        <source>The server does not hold the uploaded copy %1:
%2</source>
        <translation>Der Server hat die hochgeladene Kopie %1 nicht:
%2</translation>
    </message>
    <message>
        <source>The server holds %1 bytes of the %2 bytes of the file.</source>
        <translation>Der Server hat %1 Bytes der %2 Bytes der Datei.</translation>
    </message>
    <message>
        <source>Storing %1 in the folder %2 failed:
%3</source>
        <translation>Das Speichern von %1 im Ordner %2 ist fehlgeschlagen:
%3</translation>
    </message>
</context>
<context>
    <name>FtpManager</name>
    <message>
        <source>New location</source>
        <translation>Neues FTP-Ziel</translation>
    </message>
    <message>
        <source>Connection ok</source>
        <translation>Verbindung erfolgreich</translation>
    </message>
    <message>
        <source>Trust this certificate for this location from now on? Do so only if you know it is your server&apos;s: compare the fingerprint with the one your host gives.</source>
        <translation>Diesem Zertifikat für dieses FTP-Ziel künftig vertrauen? Tun Sie das nur, wenn Sie sicher sind, dass es zu Ihrem Server gehört: Vergleichen Sie den Fingerabdruck mit dem, den Ihr Anbieter nennt.</translation>
    </message>
    <message>
        <source>Unable to connect to the FTP server</source>
        <translation>Verbindung zum FTP-Server nicht möglich</translation>
    </message>
    <message>
        <source>SFTP Server</source>
        <translation>SFTP-Server</translation>
    </message>
    <message>
        <source>FTP Server</source>
        <translation>FTP-Server</translation>
    </message>
    <message>
        <source>Unable to connect to the SFTP server</source>
        <translation>Verbindung zum SFTP-Server nicht möglich</translation>
    </message>
    <message>
        <source>Trust this host key for this location from now on? Do so only if you know it is your server&apos;s: compare the fingerprint with the one your host gives.</source>
        <translation>Diesem Host-Schlüssel für diesen Ort künftig vertrauen? Tun Sie das nur, wenn Sie wissen, dass es der Ihres Servers ist: Vergleichen Sie den Fingerabdruck mit dem, den Ihr Anbieter angibt.</translation>
    </message>
    <message>
        <source>Test SFTP location</source>
        <translation>SFTP-Ziel testen</translation>
    </message>
    <message>
        <source>Test FTP location</source>
        <translation>FTP-Ziel testen</translation>
    </message>
</context>
<context>
    <name>FtpManagerClass</name>
    <message>
        <source>FTP Location Manager</source>
        <translation>FTP-Ziele verwalten</translation>
    </message>
    <message>
        <source>New location</source>
        <translation>Neues FTP-Ziel</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>FTP location</source>
        <translation>FTP-Ziel</translation>
    </message>
    <message>
        <source>Location name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>FTP Server</source>
        <translation>FTP-Server</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Passive mode</source>
        <translation>Passiver Modus</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Test FTP location</source>
        <translation>FTP-Ziel testen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Verschlüsselung</translation>
    </message>
    <message>
        <source>Require TLS</source>
        <translation>TLS erzwingen</translation>
    </message>
    <message>
        <source>Use TLS when the server offers it</source>
        <translation>TLS verwenden, wenn der Server es anbietet</translation>
    </message>
    <message>
        <source>Plain FTP (insecure)</source>
        <translation>Unverschlüsseltes FTP (unsicher)</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Over SFTP a key of your SSH agent or of ~/.ssh is tried first, the password only when the server takes no key. Leave the password empty to log in by key alone.</source>
        <translation>Bei SFTP wird zuerst ein Schlüssel Ihres SSH-Agenten oder aus ~/.ssh versucht, das Passwort nur, wenn der Server keinen Schlüssel annimmt. Lassen Sie das Passwort leer, um sich nur mit Schlüssel anzumelden.</translation>
    </message>
</context>
<context>
    <name>HtmlInserter</name>
    <message>
        <source>Insert to page wizard</source>
        <translation>Assistent zum Einfügen in eine Seite</translation>
    </message>
    <message>
        <source>Insert slider to the beginning of the selected element</source>
        <translation>Video am Anfang des ausgewählten Elements einfügen</translation>
    </message>
    <message>
        <source>To Beginning</source>
        <translation>An den Anfang</translation>
    </message>
    <message>
        <source>Insert slider to the end of the selected element</source>
        <translation>Video am Ende des ausgewählten Elements einfügen</translation>
    </message>
    <message>
        <source>To End</source>
        <translation>Ans Ende</translation>
    </message>
    <message>
        <source>Insert slider before the selected element</source>
        <translation>Video vor dem ausgewählten Element einfügen</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Davor</translation>
    </message>
    <message>
        <source>Insert slider after the selected element</source>
        <translation>Video nach dem ausgewählten Element einfügen</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Danach</translation>
    </message>
    <message>
        <source>Delete selected element</source>
        <translation>Ausgewähltes Element löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Revert last action</source>
        <translation>Letzte Aktion rückgängig machen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Selection color</source>
        <translation>Auswahlfarbe</translation>
    </message>
    <message>
        <source>Save changes to page</source>
        <translation>Änderungen in der Seite speichern</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Änderungen verwerfen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;color:#666666;text-ident:0.8&quot;&gt;1. Click the page preview to select the place where you want the video to appear.&lt;br/&gt;2. Click &lt;img src=&quot;:/insertbefore.png&quot; height=&quot;16&quot;/&gt; &amp;quot;Before&amp;quot; or &lt;img src=&quot;:/insertafter.png&quot; height=&quot;16&quot;/&gt; &amp;quot;After&amp;quot; to insert the video before or after the
selected element. To insert the video INSIDE the selected element, use &lt;img src=&quot;:/inserttop.png&quot; height=&quot;16&quot;/&gt; &amp;quot;To Beginning&amp;quot; or &lt;img src=&quot;:/insert_bottom.png&quot; height=&quot;16&quot;/&gt; &amp;quot;To End&amp;quot;&lt;br/&gt;3. Click &lt;img src=&quot;:/save_48.png&quot; height=&quot;16&quot;/&gt; &amp;quot;Save&amp;quot; to save the page with your video.&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;color:#666666;text-ident:0.8&quot;&gt;1. Klicken Sie in die Seitenvorschau, um die Stelle zu wählen, an der das Video erscheinen soll.&lt;br/&gt;2. Klicken Sie auf &lt;img src=&quot;:/insertbefore.png&quot; height=&quot;16&quot;/&gt; „Davor“ oder &lt;img src=&quot;:/insertafter.png&quot; height=&quot;16&quot;/&gt; „Danach“, um das Video vor oder nach dem
ausgewählten Element einzufügen. Um das Video IN das ausgewählte Element einzufügen, verwenden Sie &lt;img src=&quot;:/inserttop.png&quot; height=&quot;16&quot;/&gt; „An den Anfang“ oder &lt;img src=&quot;:/insert_bottom.png&quot; height=&quot;16&quot;/&gt; „Ans Ende“.&lt;br/&gt;3. Klicken Sie auf &lt;img src=&quot;:/save_48.png&quot; height=&quot;16&quot;/&gt; „Speichern“, um die Seite mit Ihrem Video zu speichern.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Loading the page</source>
        <translation>Seite wird geladen</translation>
    </message>
    <message>
        <source>Can&apos;t open file %1.</source>
        <translation>Die Datei %1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Can&apos;t insert element.</source>
        <translation>Das Element kann nicht eingefügt werden.</translation>
    </message>
    <message>
        <source>Component was not inserted</source>
        <translation>Das Video wurde nicht eingefügt</translation>
    </message>
    <message>
        <source>Loading the page...</source>
        <translation>Seite wird geladen …</translation>
    </message>
    <message>
        <source>The browser repaired the page&apos;s markup around this element, so its place in the page file is not known for certain. Not available here: %1. Select an element nearby.</source>
        <translation>Der Browser hat das Markup der Seite um dieses Element herum repariert, daher ist seine Stelle in der Seitendatei nicht sicher bekannt. Hier nicht verfügbar: %1. Wählen Sie ein Element in der Nähe.</translation>
    </message>
    <message>
        <source>The page has no head element; the lines meant for it were not added.</source>
        <translation>Die Seite hat kein head-Element; die dafür vorgesehenen Zeilen wurden nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>This page is a frameset: it only divides the window among other pages (%1). Open the page of the frame where the video should go.</source>
        <translation>Diese Seite ist ein Frameset: Sie teilt das Fenster nur unter anderen Seiten auf (%1). Öffnen Sie die Seite des Frames, in den das Video soll.</translation>
    </message>
    <message>
        <source>A paragraph or a heading holds only text, so the video goes before or after it rather than into it.</source>
        <translation>Ein Absatz oder eine Überschrift enthält nur Text, daher kommt das Video davor oder danach, nicht hinein.</translation>
    </message>
    <message>
        <source>This element is inside a paragraph or a heading, which holds only text: select the paragraph or the heading to put the video before or after it.</source>
        <translation>Dieses Element steht in einem Absatz oder einer Überschrift, die nur Text enthalten: Wählen Sie den Absatz oder die Überschrift, um das Video davor oder danach einzufügen.</translation>
    </message>
    <message>
        <source>Page not opened</source>
        <translation>Seite nicht geöffnet</translation>
    </message>
    <message>
        <source>Frameset page</source>
        <translation>Seite mit Frames</translation>
    </message>
    <message>
        <source>Video not inserted</source>
        <translation>Video nicht eingefügt</translation>
    </message>
    <message>
        <source>Page without head</source>
        <translation>Seite ohne head-Element</translation>
    </message>
</context>
<context>
    <name>LocalFileManager</name>
    <message>
        <source>Failed to create the directory &apos;%1&apos;</source>
        <translation>Der Ordner „%1“ konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Error writing to the file &apos;%1&apos;</source>
        <translation>Fehler beim Schreiben in die Datei „%1“</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Failed to create the file &apos;%1&apos;: %2</source>
        <translation>Die Datei &apos;%1&apos; kann nicht erstellt werden: %2</translation>
    </message>
    <message>
        <source>Failed to read the file &apos;%1&apos;: %2</source>
        <translation>Die Datei &apos;%1&apos; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; does not exist.</source>
        <translation>Die Datei &apos;%1&apos; existiert nicht.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Languages</source>
        <translation>Sprachen</translation>
    </message>
    <message>
        <source>Letterbox</source>
        <translation>Schwarze Balken</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Keep ratio</source>
        <translation>Seitenverhältnis beibehalten</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>A video is being converted. Stop the conversion and quit?</source>
        <translation>Ein Video wird gerade konvertiert. Konvertierung abbrechen und beenden?</translation>
    </message>
    <message>
        <source>Select a video file to open</source>
        <translation>Zu öffnende Videodatei auswählen</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this video from list?</source>
        <translation>Möchten Sie dieses Video wirklich aus der Liste entfernen?</translation>
    </message>
    <message>
        <source>DVD file</source>
        <translation>DVD-Datei</translation>
    </message>
    <message>
        <source>Flash Video File</source>
        <translation>Flash-Videodatei</translation>
    </message>
    <message>
        <source>MJPEG Video File</source>
        <translation>MJPEG-Videodatei</translation>
    </message>
    <message>
        <source>MPEG Media file</source>
        <translation>MPEG-Mediendatei</translation>
    </message>
    <message>
        <source>MPEG4 file</source>
        <translation>MPEG4-Datei</translation>
    </message>
    <message>
        <source>Matroska Media file</source>
        <translation>Matroska-Mediendatei</translation>
    </message>
    <message>
        <source>Ogg Media file</source>
        <translation>Ogg-Mediendatei</translation>
    </message>
    <message>
        <source>QuickTime file</source>
        <translation>QuickTime-Datei</translation>
    </message>
    <message>
        <source>Real Media file</source>
        <translation>RealMedia-Datei</translation>
    </message>
    <message>
        <source>Video file</source>
        <translation>Videodatei</translation>
    </message>
    <message>
        <source>WebM video file</source>
        <translation>WebM-Videodatei</translation>
    </message>
    <message>
        <source>Windows Media file</source>
        <translation>Windows-Media-Datei</translation>
    </message>
    <message>
        <source>YUV Video File</source>
        <translation>YUV-Videodatei</translation>
    </message>
    <message>
        <source>All video files</source>
        <translation>Alle Videodateien</translation>
    </message>
    <message>
        <source>Failed to open the video file &apos;%1&apos;.</source>
        <translation>Die Videodatei „%1“ konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Browse for image file</source>
        <translation>Bilddatei auswählen</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>Are you sure you want to stop the conversion?</source>
        <translation>Möchten Sie die Konvertierung wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Select at least one video format.</source>
        <translation>Wählen Sie mindestens ein Videoformat aus.</translation>
    </message>
    <message>
        <source>(left %1)</source>
        <translation>(noch %1)</translation>
    </message>
    <message>
        <source>Converting %1</source>
        <translation>%1 wird konvertiert</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Konvertierung abgeschlossen</translation>
    </message>
    <message>
        <source>%1 is converted.</source>
        <translation>%1 wurde konvertiert.</translation>
    </message>
    <message>
        <source>Conversion stopped</source>
        <translation>Konvertierung abgebrochen</translation>
    </message>
    <message>
        <source>The conversion of %1 was stopped.</source>
        <translation>Die Konvertierung von %1 wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Conversion failed</source>
        <translation>Konvertierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 could not be converted.</source>
        <translation>%1 konnte nicht konvertiert werden.</translation>
    </message>
    <message>
        <source>The captions file &apos;%1&apos; is in the list already.</source>
        <translation>Die Untertiteldatei &apos;%1&apos; ist schon in der Liste.</translation>
    </message>
    <message>
        <source>Captions &apos;%1&apos;: %2</source>
        <translation>Untertitel &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>No current browser plays the chosen formats: add MP4, AV1, VP9 or WebM for today&apos;s browsers.</source>
        <translation>Kein aktueller Browser spielt die gewählten Formate ab: Fügen Sie MP4, AV1, VP9 oder WebM für heutige Browser hinzu.</translation>
    </message>
    <message>
        <source>up to %1</source>
        <translation>bis %1</translation>
    </message>
    <message>
        <source>%1 only on devices with a hardware decoder for it</source>
        <translation>%1 nur auf Geräten mit einem Hardware-Decoder dafür</translation>
    </message>
    <message>
        <source>The page &apos;%1&apos; is already there, made for another video or by hand. Replace it?</source>
        <translation>Die Seite „%1“ gibt es schon, für ein anderes Video oder von Hand gemacht. Ersetzen?</translation>
    </message>
    <message>
        <source>Video %1 of %2: %3</source>
        <translation>Video %1 von %2: %3</translation>
    </message>
    <message>
        <source>Captions file not added</source>
        <translation>Untertiteldatei nicht hinzugefügt</translation>
    </message>
    <message>
        <source>Captions not made</source>
        <translation>Untertitel nicht erstellt</translation>
    </message>
    <message>
        <source>Watermark not made</source>
        <translation>Wasserzeichen nicht erstellt</translation>
    </message>
    <message>
        <source>Video not opened</source>
        <translation>Video nicht geöffnet</translation>
    </message>
    <message>
        <source>Not published</source>
        <translation>Nicht veröffentlicht</translation>
    </message>
    <message>
        <source>In batch mode the videos cannot be inserted into a page: publish them to a folder or a server, or switch batch mode off.</source>
        <translation>Im Stapelmodus können die Videos nicht in eine Seite eingefügt werden: Veröffentlichen Sie sie in einen Ordner oder auf einen Server, oder schalten Sie den Stapelmodus aus.</translation>
    </message>
    <message>
        <source>Page not found</source>
        <translation>Seite nicht gefunden</translation>
    </message>
    <message>
        <source>The page &apos;%1&apos; cannot be found.</source>
        <translation>Die Seite &apos;%1&apos; wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Publishing failed</source>
        <translation>Veröffentlichen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Poster picture not read</source>
        <translation>Posterbild nicht gelesen</translation>
    </message>
</context>
<context>
    <name>MainWindowClass</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:14pt; color:#3572d4;&quot;&gt;Drag-and-Drop videos here or select one from recent list&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:14pt; color:#3572d4;&quot;&gt;Videos hierher ziehen oder eines der zuletzt verwendeten wählen&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Batch mode list</source>
        <translation>Stapelliste</translation>
    </message>
    <message>
        <source>Back to single video mode</source>
        <translation>Zurück zum Einzelvideo-Modus</translation>
    </message>
    <message>
        <source>New video</source>
        <translation>Neues Video</translation>
    </message>
    <message>
        <source>Batch Mode</source>
        <translation>Stapelmodus</translation>
    </message>
    <message>
        <source>Select poster image</source>
        <translation>Posterbild auswählen</translation>
    </message>
    <message>
        <source>Own image</source>
        <translation>Eigenes Bild</translation>
    </message>
    <message>
        <source>Use your own image as the poster</source>
        <translation>Eigenes Bild als Poster verwenden</translation>
    </message>
    <message>
        <source>Add poster</source>
        <translation>Poster hinzufügen</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Resize method</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>Autoplay</source>
        <translation>Autostart</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Endlosschleife</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Bedienelemente</translation>
    </message>
    <message>
        <source>Compatibility</source>
        <translation>Kompatibilität</translation>
    </message>
    <message>
        <source>All flash-enabled browsers
(e.g. IE6+,Safari 2+,Firefox 2+)</source>
        <translation>Alle Browser mit Flash
(z. B. IE6+, Safari 2+, Firefox 2+)</translation>
    </message>
    <message>
        <source>Browsers support</source>
        <translation>Browser-Unterstützung</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>Untertitel</translation>
    </message>
</context>
<context>
    <name>PosterPicture</name>
    <message>
        <source>The picture &apos;%1&apos; cannot be read: %2.</source>
        <translation>Das Bild &apos;%1&apos; kann nicht gelesen werden: %2.</translation>
    </message>
</context>
<context>
    <name>ProgressDlgClass</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ProjectLibrary</name>
    <message>
        <source>The watermark picture &apos;%1&apos; cannot be written.</source>
        <translation>Das Bild des Wasserzeichens &apos;%1&apos; kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>PublishDlg</name>
    <message>
        <source>Browse for folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Browse for HTML file</source>
        <translation>HTML-Datei auswählen</translation>
    </message>
    <message>
        <source>HTML pages</source>
        <translation>HTML-Seiten</translation>
    </message>
</context>
<context>
    <name>PublishDlgClass</name>
    <message>
        <source>Publishing method:</source>
        <translation>Veröffentlichungsart:</translation>
    </message>
    <message>
        <source>Publish to folder:</source>
        <translation>In Ordner veröffentlichen:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen …</translation>
    </message>
    <message>
        <source>Publish to FTP server</source>
        <translation>Auf FTP-Server veröffentlichen</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Bearbeiten …</translation>
    </message>
    <message>
        <source>FTP Folder</source>
        <translation>FTP-Ordner</translation>
    </message>
    <message>
        <source>The folder on the server where the page and its video go. Left empty, they go into the server&apos;s top folder.</source>
        <translation>Der Ordner auf dem Server, in den die Seite und ihr Video kommen. Bleibt das Feld leer, kommen sie in den obersten Ordner des Servers.</translation>
    </message>
    <message>
        <source>Index file name</source>
        <translation>Dateiname der Seite</translation>
    </message>
    <message>
        <source>index.html</source>
        <translation>index.html</translation>
    </message>
    <message>
        <source>Insert to page</source>
        <translation>In Seite einfügen</translation>
    </message>
    <message>
        <source>Open web-page after publishing</source>
        <translation>Webseite nach dem Veröffentlichen öffnen</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Veröffentlichen</translation>
    </message>
</context>
<context>
    <name>PublishThread</name>
    <message>
        <source>Generating HTML code</source>
        <translation>HTML-Code wird erzeugt</translation>
    </message>
    <message>
        <source>Copying files</source>
        <translation>Dateien werden kopiert</translation>
    </message>
    <message>
        <source>Failed to read the file &apos;%1&apos;</source>
        <translation>Die Datei „%1“ konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Failed to create a temporary file</source>
        <translation>Eine temporäre Datei konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Unknown way of publishing: &apos;%1&apos;</source>
        <translation>Unbekannte Art der Veröffentlichung: „%1“</translation>
    </message>
    <message>
        <source>Failed to write the file &apos;%1&apos;</source>
        <translation>Die Datei „%1“ konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>QFtp</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>The previous command has not finished</source>
        <translation>Der vorige Befehl ist noch nicht abgeschlossen</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Refused to send a command with a line break: %1</source>
        <translation>Ein Befehl mit Zeilenumbruch wird nicht gesendet: %1</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Connection closed by host %1</source>
        <translation>Verbindung vom Host %1 geschlossen</translation>
    </message>
    <message>
        <source>TLS with host %1 failed: %2</source>
        <translation>TLS mit dem Host %1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>Host %1 nicht gefunden</translation>
    </message>
    <message>
        <source>Connection refused to host %1</source>
        <translation>Verbindung zum Host %1 abgelehnt</translation>
    </message>
    <message>
        <source>Connection timed out to host %1</source>
        <translation>Zeitüberschreitung bei der Verbindung zum Host %1</translation>
    </message>
    <message>
        <source>Host %1: %2</source>
        <translation>Host %1: %2</translation>
    </message>
    <message>
        <source>Invalid reply from host %1</source>
        <translation>Ungültige Antwort vom Host %1</translation>
    </message>
    <message>
        <source>Connected to host %1</source>
        <translation>Mit dem Host %1 verbunden</translation>
    </message>
    <message>
        <source>The server %1 does not offer TLS (%2); nothing was sent.</source>
        <translation>Der Server %1 bietet kein TLS an (%2); es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted: %2
Its SHA-256 fingerprint is %3.</source>
        <translation>Dem Zertifikat von %1 wird nicht vertraut: %2
Sein SHA-256-Fingerabdruck lautet %3.</translation>
    </message>
    <message>
        <source>the connection</source>
        <translation>die Verbindung</translation>
    </message>
    <message>
        <source>the TLS handshake</source>
        <translation>den TLS-Handshake</translation>
    </message>
    <message>
        <source>its greeting</source>
        <translation>seine Begrüßung</translation>
    </message>
    <message>
        <source>the data connection</source>
        <translation>die Datenverbindung</translation>
    </message>
    <message>
        <source>the reply to %1</source>
        <translation>die Antwort auf %1</translation>
    </message>
    <message numerus="yes">
        <source>The upload to %1 made no progress for %n second(s).</source>
        <translation>
            <numerusform>Das Hochladen nach %1 kam %n s lang nicht voran.</numerusform>
            <numerusform>Das Hochladen nach %1 kam %n s lang nicht voran.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The FTP server %1 did not answer for %n second(s) (waiting for %2).</source>
        <translation>
            <numerusform>Der FTP-Server %1 hat %n s lang nicht geantwortet (wartete auf %2).</numerusform>
            <numerusform>Der FTP-Server %1 hat %n s lang nicht geantwortet (wartete auf %2).</numerusform>
        </translation>
    </message>
    <message>
        <source>Connection refused for data connection</source>
        <translation>Datenverbindung abgelehnt</translation>
    </message>
</context>
<context>
    <name>QFtpDTP</name>
    <message>
        <source>The data to upload are gone</source>
        <translation>Die hochzuladenden Daten sind nicht mehr vorhanden</translation>
    </message>
    <message>
        <source>The data to upload are not open for reading</source>
        <translation>Die hochzuladenden Daten sind nicht zum Lesen geöffnet</translation>
    </message>
    <message>
        <source>Reading the data to upload failed: %1</source>
        <translation>Die hochzuladenden Daten konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>TLS on the data connection failed: %1</source>
        <translation>TLS auf der Datenverbindung fehlgeschlagen: %1</translation>
    </message>
</context>
<context>
    <name>QThread</name>
    <message>
        <source>Failed to allocate a memory.</source>
        <translation>Es konnte nicht genügend Speicher reserviert werden.</translation>
    </message>
    <message>
        <source>Failed to rename the file &apos;%1&apos; to &apos;%2&apos;.</source>
        <translation>Die Datei „%1“ konnte nicht in „%2“ umbenannt werden.</translation>
    </message>
</context>
<context>
    <name>RecentProjectModel</name>
    <message>
        <source>&lt;i&gt;&lt;b&gt;Select new video...&lt;/b&gt;&lt;/i&gt;</source>
        <translation>&lt;i&gt;&lt;b&gt;Neues Video auswählen …&lt;/b&gt;&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Add video</source>
        <translation>Video hinzufügen</translation>
    </message>
    <message>
        <source>size: %1x%2</source>
        <translation>Größe: %1x%2</translation>
    </message>
    <message>
        <source>duration: %1</source>
        <translation>Dauer: %1</translation>
    </message>
    <message>
        <source>bit rate: %1 kb/sec</source>
        <translation>Bitrate: %1 kbit/s</translation>
    </message>
    <message>
        <source>frame rate: %1 fps</source>
        <translation>Bildrate: %1 fps</translation>
    </message>
    <message>
        <source>codec: %1</source>
        <translation>Codec: %1</translation>
    </message>
</context>
<context>
    <name>SftpClient</name>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Cannot find the server %1: %2</source>
        <translation>Der Server %1 wurde nicht gefunden: %2</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>Cannot connect to %1 port %2: %3</source>
        <translation>Keine Verbindung zu %1, Port %2: %3</translation>
    </message>
    <message>
        <source>Cannot start an SSH session</source>
        <translation>Eine SSH-Sitzung kann nicht begonnen werden</translation>
    </message>
    <message>
        <source>Cannot open an SSH session with %1</source>
        <translation>Keine SSH-Sitzung mit %1 möglich</translation>
    </message>
    <message>
        <source>Cannot read the host key of %1</source>
        <translation>Der Hostschlüssel von %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>WARNING: the host key of %1 has changed: it is now %2, not the key recorded in %3. Someone may be listening in, or the server got a new key. Nothing was sent.</source>
        <translation>WARNUNG: Der Hostschlüssel von %1 hat sich geändert: Er ist jetzt %2, nicht der in %3 vermerkte. Jemand hört vielleicht mit, oder der Server hat einen neuen Schlüssel bekommen. Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>WARNING: the host key of %1 is %2, not the trusted key %3. Someone may be listening in, or the server got a new key. Nothing was sent.</source>
        <translation>WARNUNG: Der Hostschlüssel von %1 ist %2, nicht der vertraute Schlüssel %3. Jemand hört vielleicht mit, oder der Server hat einen neuen Schlüssel bekommen. Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The host key of %1 is not known: %2. Nothing was sent. Trust this key only when the server&apos;s administrator confirms this fingerprint.</source>
        <translation>Der Hostschlüssel von %1 ist unbekannt: %2. Es wurde nichts gesendet. Vertrauen Sie diesem Schlüssel nur, wenn der Administrator des Servers diesen Fingerabdruck bestätigt.</translation>
    </message>
    <message>
        <source>Login to %1 failed</source>
        <translation>Anmeldung bei %1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>Login failed: %1 refused the password of %2.</source>
        <translation>Anmeldung fehlgeschlagen: %1 hat das Passwort von %2 abgelehnt.</translation>
    </message>
    <message>
        <source>Login failed: %1 accepted no key of the SSH agent or of %2 for %3, and no password was given.</source>
        <translation>Anmeldung fehlgeschlagen: %1 hat für %3 keinen Schlüssel des SSH-Agenten oder aus %2 angenommen, und es wurde kein Passwort angegeben.</translation>
    </message>
    <message>
        <source>Cannot open a channel to %1</source>
        <translation>Kein Kanal zu %1 möglich</translation>
    </message>
    <message>
        <source>%1 offers no file transfer (SFTP)</source>
        <translation>%1 bietet keine Dateiübertragung (SFTP) an</translation>
    </message>
    <message>
        <source>%1 does not speak the file transfer protocol</source>
        <translation>%1 spricht das Dateiübertragungsprotokoll nicht</translation>
    </message>
    <message>
        <source>%1 did not answer for %2 second(s)</source>
        <translation>%1 hat %2 Sekunde(n) lang nicht geantwortet</translation>
    </message>
    <message>
        <source>The connection to %1 broke</source>
        <translation>Die Verbindung zu %1 ist abgebrochen</translation>
    </message>
    <message>
        <source>%1 closed the connection</source>
        <translation>%1 hat die Verbindung geschlossen</translation>
    </message>
    <message>
        <source>%1 took no data for %2 second(s)</source>
        <translation>%1 hat %2 Sekunde(n) lang keine Daten angenommen</translation>
    </message>
    <message>
        <source>%1 sent a damaged answer</source>
        <translation>%1 hat eine beschädigte Antwort gesendet</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>%1 sent an unexpected answer</source>
        <translation>%1 hat eine unerwartete Antwort gesendet</translation>
    </message>
    <message>
        <source>Cannot look at &apos;%1&apos;</source>
        <translation>„%1“ kann nicht abgefragt werden</translation>
    </message>
    <message>
        <source>Cannot create the folder &apos;%1&apos;</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot remove &apos;%1&apos;</source>
        <translation>„%1“ kann nicht entfernt werden</translation>
    </message>
    <message>
        <source>Cannot rename &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>„%1“ kann nicht in „%2“ umbenannt werden</translation>
    </message>
    <message>
        <source>Cannot create the file &apos;%1&apos;</source>
        <translation>Die Datei „%1“ kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot read the data for &apos;%1&apos;: %2</source>
        <translation>Die Daten für „%1“ können nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot write to &apos;%1&apos;</source>
        <translation>In „%1“ kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot complete &apos;%1&apos;</source>
        <translation>„%1“ kann nicht abgeschlossen werden</translation>
    </message>
    <message>
        <source>no such file or folder</source>
        <translation>keine solche Datei und kein solcher Ordner</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>the server does not support this</source>
        <translation>der Server unterstützt das nicht</translation>
    </message>
    <message>
        <source>the server reports a failure (%1)</source>
        <translation>der Server meldet einen Fehler (%1)</translation>
    </message>
</context>
<context>
    <name>SftpFileManager</name>
    <message>
        <source>Storing %1 in the folder %2 failed:
%3</source>
        <translation>Das Speichern von %1 im Ordner %2 ist fehlgeschlagen:
%3</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; on the server is a file, not a folder</source>
        <translation>„%1“ ist auf dem Server eine Datei, kein Ordner</translation>
    </message>
    <message>
        <source>Cannot read the file &apos;%1&apos;: %2</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The server holds %1 bytes of %2.</source>
        <translation>Der Server hat %1 von %2 Bytes.</translation>
    </message>
</context>
<context>
    <name>VideoFile</name>
    <message>
        <source>The file format is unsupported.</source>
        <translation>Das Dateiformat wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>Unknown error.</source>
        <translation>Unbekannter Fehler.</translation>
    </message>
    <message>
        <source>The file does not contain video stream.</source>
        <translation>Die Datei enthält keinen Videostream.</translation>
    </message>
    <message>
        <source>Video format is unsupported.</source>
        <translation>Das Videoformat wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>Failed to allocate a memory.</source>
        <translation>Es konnte nicht genügend Speicher reserviert werden.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder, not a video file.</source>
        <translation>„%1“ ist ein Ordner, keine Videodatei.</translation>
    </message>
    <message>
        <source>The file is damaged or incomplete.</source>
        <translation>Die Datei ist beschädigt oder unvollständig.</translation>
    </message>
    <message>
        <source>Failed to open a file &apos;%1&apos;: %2.</source>
        <translation>Die Datei „%1“ konnte nicht geöffnet werden: %2.</translation>
    </message>
</context>
<context>
    <name>XmlRecentProjectManager</name>
    <message>
        <source>Project version is unsupported.</source>
        <translation>Die Projektversion wird nicht unterstützt.</translation>
    </message>
</context>
</TS>
