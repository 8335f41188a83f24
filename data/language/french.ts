<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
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
        <translation>Le fichier ne contient aucun sous-titre SubRip.</translation>
    </message>
    <message>
        <source>The file holds no WebVTT captions.</source>
        <translation>Le fichier ne contient aucun sous-titre WebVTT.</translation>
    </message>
</context>
<context>
    <name>CaptionFinder</name>
    <message>
        <source>These subtitles are pictures; they cannot become text.</source>
        <translation>Ces sous-titres sont des images ; ils ne peuvent pas devenir du texte.</translation>
    </message>
    <message>
        <source>Subtitles of this kind cannot be read.</source>
        <translation>Les sous-titres de ce type ne peuvent pas être lus.</translation>
    </message>
</context>
<context>
    <name>CaptionList</name>
    <message>
        <source>Add captions file…</source>
        <translation>Ajouter un fichier de sous-titres…</translation>
    </message>
    <message>
        <source>in the video, %1</source>
        <translation>dans la vidéo, %1</translation>
    </message>
    <message>
        <source>No captions found with the video.</source>
        <translation>Aucun sous-titre trouvé avec la vidéo.</translation>
    </message>
    <message>
        <source>%1, shown first</source>
        <translation>%1, affiché en premier</translation>
    </message>
    <message>
        <source>Add captions file</source>
        <translation>Ajouter un fichier de sous-titres</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>Sous-titres</translation>
    </message>
</context>
<context>
    <name>CaptionTrack</name>
    <message>
        <source>Captions</source>
        <translation>Sous-titres</translation>
    </message>
</context>
<context>
    <name>CaptionWriter</name>
    <message>
        <source>Failed to read the captions file &apos;%1&apos;.</source>
        <translation>Impossible de lire le fichier de sous-titres « %1 ».</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; is too large to hold captions.</source>
        <translation>Le fichier « %1 » est trop volumineux pour contenir des sous-titres.</translation>
    </message>
    <message>
        <source>Failed to read captions from &apos;%1&apos;: %2</source>
        <translation>Impossible de lire les sous-titres de « %1 » : %2</translation>
    </message>
    <message>
        <source>Failed to write the file &apos;%1&apos;.</source>
        <translation>Impossible d&apos;écrire le fichier « %1 ».</translation>
    </message>
    <message>
        <source>The encoding of the captions file &apos;%1&apos; is not known for certain: it is read as %2. If its text looks wrong, name its encoding.</source>
        <translation>L&apos;encodage du fichier de sous-titres « %1 » n&apos;est pas connu avec certitude : il est lu comme %2. Si son texte semble incorrect, indiquez son encodage.</translation>
    </message>
</context>
<context>
    <name>Common</name>
    <message>
        <source>Failed to read the file &apos;%1&apos;.</source>
        <translation>Impossible de lire le fichier « %1 ».</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; ends inside an atom at offset %2.</source>
        <translation>Le fichier « %1 » se termine au milieu d&apos;un atome, à la position %2.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; has an atom of invalid size at offset %2.</source>
        <translation>Le fichier « %1 » contient un atome de taille invalide à la position %2.</translation>
    </message>
    <message>
        <source>Invalid atom size.</source>
        <translation>Taille d&apos;atome invalide.</translation>
    </message>
    <message>
        <source>A chunk offset in the file &apos;%1&apos; is too large to move.</source>
        <translation>Un décalage de bloc du fichier « %1 » est trop grand pour être déplacé.</translation>
    </message>
    <message>
        <source>Failed to write the file &apos;%1&apos;.</source>
        <translation>Impossible d&apos;écrire le fichier « %1 ».</translation>
    </message>
    <message>
        <source>Failed to create the file &apos;%1&apos;.</source>
        <translation>Impossible de créer le fichier « %1 ».</translation>
    </message>
    <message>
        <source>Failed to open the file &apos;%1&apos;.</source>
        <translation>Impossible d&apos;ouvrir le fichier « %1 ».</translation>
    </message>
    <message>
        <source>Compressed MOOV atom does not supported.</source>
        <translation>Les atomes MOOV compressés ne sont pas pris en charge.</translation>
    </message>
</context>
<context>
    <name>ConversionPass</name>
    <message>
        <source>Unknown video format &apos;%1&apos;.</source>
        <translation>Format vidéo inconnu « %1 ».</translation>
    </message>
    <message>
        <source>Failed to convert the video file: %1 (&apos;%2&apos;).</source>
        <translation>Impossible de convertir le fichier vidéo : %1 (« %2 »).</translation>
    </message>
    <message>
        <source>The converted file &apos;%1&apos; is empty.</source>
        <translation>Le fichier converti « %1 » est vide.</translation>
    </message>
    <message>
        <source>The converted file &apos;%1&apos; cannot be read: %2</source>
        <translation>Le fichier converti « %1 » est illisible : %2</translation>
    </message>
    <message>
        <source>The converted file &apos;%1&apos; plays %2 s of the video&apos;s %3 s.</source>
        <translation>Le fichier converti « %1 » dure %2 s sur les %3 s de la vidéo.</translation>
    </message>
    <message>
        <source>The video changed while it was being converted.</source>
        <translation>La vidéo a été modifiée pendant sa conversion.</translation>
    </message>
    <message>
        <source>The video &apos;%1&apos; was not converted to %2: %3</source>
        <translation>La vidéo &apos;%1&apos; n&apos;a pas été convertie en %2 : %3</translation>
    </message>
    <message>
        <source>Failed to convert the video file &apos;%1&apos;.</source>
        <translation>Impossible de convertir le fichier vidéo « %1 ».</translation>
    </message>
</context>
<context>
    <name>ErrorWindowDlg</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>FFmpegEncoder</name>
    <message>
        <source>A required application component is missing(%1).</source>
        <translation>Un composant nécessaire du programme est introuvable (%1).</translation>
    </message>
    <message>
        <source>An error occurred when converting the video file(%1,%2).</source>
        <translation>Une erreur s&apos;est produite lors de la conversion du fichier vidéo (%1,%2).</translation>
    </message>
    <message>
        <source>Failed to convert the video file(%1).</source>
        <translation>Impossible de convertir le fichier vidéo (%1).</translation>
    </message>
    <message>
        <source>Failed to convert the video file: %1 (&apos;%2&apos;).</source>
        <translation>Impossible de convertir le fichier vidéo : %1 (« %2 »).</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Failed for an unknown reason.</source>
        <translation>Échec pour une raison inconnue.</translation>
    </message>
</context>
<context>
    <name>FtpFileManager</name>
    <message>
        <source>Cancelled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>Failed to read the file &apos;%1&apos;</source>
        <translation>Impossible de lire le fichier « %1 »</translation>
    </message>
    <message>
        <source>The temporary file could not be removed in time.</source>
        <translation>Le fichier temporaire n’a pas pu être supprimé à temps.</translation>
    </message>
    <message>
        <source>The server %1 does not offer TLS: the password and the files travel unencrypted.</source>
        <translation>Le serveur %1 ne propose pas TLS : le mot de passe et les fichiers circulent en clair.</translation>
    </message>
    <message>
        <source>The server does not hold the uploaded copy %1:
%2</source>
        <translation>Le serveur n’a pas la copie envoyée %1 :
%2</translation>
    </message>
    <message>
        <source>The server holds %1 bytes of the %2 bytes of the file.</source>
        <translation>Le serveur détient %1 octets sur les %2 octets du fichier.</translation>
    </message>
    <message>
        <source>Storing %1 in the folder %2 failed:
%3</source>
        <translation>L’enregistrement de %1 dans le dossier %2 a échoué :
%3</translation>
    </message>
</context>
<context>
    <name>FtpManager</name>
    <message>
        <source>New location</source>
        <translation>Nouvel emplacement</translation>
    </message>
    <message>
        <source>Connection ok</source>
        <translation>Connexion réussie</translation>
    </message>
    <message>
        <source>Trust this certificate for this location from now on? Do so only if you know it is your server&apos;s: compare the fingerprint with the one your host gives.</source>
        <translation>Faire désormais confiance à ce certificat pour cet emplacement ? Ne le faites que si vous êtes sûr qu&apos;il s&apos;agit de celui de votre serveur : comparez l&apos;empreinte avec celle que vous indique votre hébergeur.</translation>
    </message>
    <message>
        <source>Unable to connect to the FTP server</source>
        <translation>Impossible de se connecter au serveur FTP</translation>
    </message>
    <message>
        <source>SFTP Server</source>
        <translation>Serveur SFTP</translation>
    </message>
    <message>
        <source>FTP Server</source>
        <translation>Serveur FTP</translation>
    </message>
    <message>
        <source>Unable to connect to the SFTP server</source>
        <translation>Impossible de se connecter au serveur SFTP</translation>
    </message>
    <message>
        <source>Trust this host key for this location from now on? Do so only if you know it is your server&apos;s: compare the fingerprint with the one your host gives.</source>
        <translation>Faire désormais confiance à cette clé d&apos;hôte pour cet emplacement ? Ne le faites que si vous savez qu&apos;elle est celle de votre serveur : comparez l&apos;empreinte avec celle que donne votre hébergeur.</translation>
    </message>
    <message>
        <source>Test SFTP location</source>
        <translation>Tester l&apos;emplacement SFTP</translation>
    </message>
    <message>
        <source>Test FTP location</source>
        <translation>Tester l&apos;emplacement FTP</translation>
    </message>
</context>
<context>
    <name>FtpManagerClass</name>
    <message>
        <source>FTP Location Manager</source>
        <translation>Gestionnaire d&apos;emplacements FTP</translation>
    </message>
    <message>
        <source>New location</source>
        <translation>Nouvel emplacement</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>FTP location</source>
        <translation>Emplacement FTP</translation>
    </message>
    <message>
        <source>Location name</source>
        <translation>Nom de l&apos;emplacement</translation>
    </message>
    <message>
        <source>FTP Server</source>
        <translation>Serveur FTP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Passive mode</source>
        <translation>Mode passif</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Test FTP location</source>
        <translation>Tester l&apos;emplacement FTP</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Chiffrement</translation>
    </message>
    <message>
        <source>Require TLS</source>
        <translation>Exiger TLS</translation>
    </message>
    <message>
        <source>Use TLS when the server offers it</source>
        <translation>Utiliser TLS si le serveur le propose</translation>
    </message>
    <message>
        <source>Plain FTP (insecure)</source>
        <translation>FTP sans chiffrement (non sécurisé)</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protocole</translation>
    </message>
    <message>
        <source>Over SFTP a key of your SSH agent or of ~/.ssh is tried first, the password only when the server takes no key. Leave the password empty to log in by key alone.</source>
        <translation>En SFTP, une clé de votre agent SSH ou de ~/.ssh est essayée d&apos;abord, le mot de passe seulement si le serveur n&apos;accepte aucune clé. Laissez le mot de passe vide pour vous connecter par clé uniquement.</translation>
    </message>
</context>
<context>
    <name>HtmlInserter</name>
    <message>
        <source>Insert to page wizard</source>
        <translation>Assistant d&apos;insertion dans une page</translation>
    </message>
    <message>
        <source>Insert slider to the beginning of the selected element</source>
        <translation>Insérer la vidéo au début de l&apos;élément sélectionné</translation>
    </message>
    <message>
        <source>To Beginning</source>
        <translation>Au début</translation>
    </message>
    <message>
        <source>Insert slider to the end of the selected element</source>
        <translation>Insérer la vidéo à la fin de l&apos;élément sélectionné</translation>
    </message>
    <message>
        <source>To End</source>
        <translation>À la fin</translation>
    </message>
    <message>
        <source>Insert slider before the selected element</source>
        <translation>Insérer la vidéo avant l&apos;élément sélectionné</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>Insert slider after the selected element</source>
        <translation>Insérer la vidéo après l&apos;élément sélectionné</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Après</translation>
    </message>
    <message>
        <source>Delete selected element</source>
        <translation>Supprimer l&apos;élément sélectionné</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Revert last action</source>
        <translation>Annuler la dernière action</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Selection color</source>
        <translation>Couleur de sélection</translation>
    </message>
    <message>
        <source>Save changes to page</source>
        <translation>Enregistrer les modifications de la page</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Abandonner les modifications</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;color:#666666;text-ident:0.8&quot;&gt;1. Click the page preview to select the place where you want the video to appear.&lt;br/&gt;2. Click &lt;img src=&quot;:/insertbefore.png&quot; height=&quot;16&quot;/&gt; &amp;quot;Before&amp;quot; or &lt;img src=&quot;:/insertafter.png&quot; height=&quot;16&quot;/&gt; &amp;quot;After&amp;quot; to insert the video before or after the
selected element. To insert the video INSIDE the selected element, use &lt;img src=&quot;:/inserttop.png&quot; height=&quot;16&quot;/&gt; &amp;quot;To Beginning&amp;quot; or &lt;img src=&quot;:/insert_bottom.png&quot; height=&quot;16&quot;/&gt; &amp;quot;To End&amp;quot;&lt;br/&gt;3. Click &lt;img src=&quot;:/save_48.png&quot; height=&quot;16&quot;/&gt; &amp;quot;Save&amp;quot; to save the page with your video.&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;color:#666666;text-ident:0.8&quot;&gt;1. Cliquez dans l&apos;aperçu de la page pour choisir l&apos;endroit où la vidéo doit apparaître.&lt;br/&gt;2. Cliquez sur &lt;img src=&quot;:/insertbefore.png&quot; height=&quot;16&quot;/&gt; « Avant » ou &lt;img src=&quot;:/insertafter.png&quot; height=&quot;16&quot;/&gt; « Après » pour insérer la vidéo avant ou après
l&apos;élément sélectionné. Pour insérer la vidéo DANS l&apos;élément sélectionné, utilisez &lt;img src=&quot;:/inserttop.png&quot; height=&quot;16&quot;/&gt; « Au début » ou &lt;img src=&quot;:/insert_bottom.png&quot; height=&quot;16&quot;/&gt; « À la fin ».&lt;br/&gt;3. Cliquez sur &lt;img src=&quot;:/save_48.png&quot; height=&quot;16&quot;/&gt; « Enregistrer » pour enregistrer la page avec votre vidéo.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Loading the page</source>
        <translation>Chargement de la page</translation>
    </message>
    <message>
        <source>Can&apos;t open file %1.</source>
        <translation>Impossible d&apos;ouvrir le fichier %1.</translation>
    </message>
    <message>
        <source>Can&apos;t insert element.</source>
        <translation>Impossible d&apos;insérer l&apos;élément.</translation>
    </message>
    <message>
        <source>Component was not inserted</source>
        <translation>La vidéo n&apos;a pas été insérée</translation>
    </message>
    <message>
        <source>Loading the page...</source>
        <translation>Chargement de la page…</translation>
    </message>
    <message>
        <source>The browser repaired the page&apos;s markup around this element, so its place in the page file is not known for certain. Not available here: %1. Select an element nearby.</source>
        <translation>Le navigateur a corrigé le balisage de la page autour de cet élément ; sa place dans le fichier de la page n&apos;est donc pas connue avec certitude. Non disponible ici : %1. Sélectionnez un élément voisin.</translation>
    </message>
    <message>
        <source>The page has no head element; the lines meant for it were not added.</source>
        <translation>La page n&apos;a pas d&apos;élément head ; les lignes qui lui étaient destinées n&apos;ont pas été ajoutées.</translation>
    </message>
    <message>
        <source>This page is a frameset: it only divides the window among other pages (%1). Open the page of the frame where the video should go.</source>
        <translation>Cette page est un jeu de cadres : elle ne fait que partager la fenêtre entre d&apos;autres pages (%1). Ouvrez la page du cadre où la vidéo doit aller.</translation>
    </message>
    <message>
        <source>A paragraph or a heading holds only text, so the video goes before or after it rather than into it.</source>
        <translation>Un paragraphe ou un titre ne contient que du texte : la vidéo se place donc avant ou après, et non dedans.</translation>
    </message>
    <message>
        <source>This element is inside a paragraph or a heading, which holds only text: select the paragraph or the heading to put the video before or after it.</source>
        <translation>Cet élément se trouve dans un paragraphe ou un titre, qui ne contient que du texte : sélectionnez le paragraphe ou le titre pour placer la vidéo avant ou après.</translation>
    </message>
    <message>
        <source>Page not opened</source>
        <translation>Page non ouverte</translation>
    </message>
    <message>
        <source>Frameset page</source>
        <translation>Page à cadres</translation>
    </message>
    <message>
        <source>Video not inserted</source>
        <translation>Vidéo non insérée</translation>
    </message>
    <message>
        <source>Page without head</source>
        <translation>Page sans élément head</translation>
    </message>
</context>
<context>
    <name>LocalFileManager</name>
    <message>
        <source>Failed to create the directory &apos;%1&apos;</source>
        <translation>Impossible de créer le dossier « %1 »</translation>
    </message>
    <message>
        <source>Error writing to the file &apos;%1&apos;</source>
        <translation>Erreur d&apos;écriture dans le fichier « %1 »</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>Failed to create the file &apos;%1&apos;: %2</source>
        <translation>Impossible de créer le fichier &apos;%1&apos; : %2</translation>
    </message>
    <message>
        <source>Failed to read the file &apos;%1&apos;: %2</source>
        <translation>Impossible de lire le fichier &apos;%1&apos; : %2</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; does not exist.</source>
        <translation>Le fichier &apos;%1&apos; n&apos;existe pas.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Languages</source>
        <translation>Langues</translation>
    </message>
    <message>
        <source>Letterbox</source>
        <translation>Bandes noires</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Rogner</translation>
    </message>
    <message>
        <source>Keep ratio</source>
        <translation>Conserver les proportions</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>A video is being converted. Stop the conversion and quit?</source>
        <translation>Une vidéo est en cours de conversion. Arrêter la conversion et quitter ?</translation>
    </message>
    <message>
        <source>Select a video file to open</source>
        <translation>Choisir le fichier vidéo à ouvrir</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this video from list?</source>
        <translation>Voulez-vous vraiment retirer cette vidéo de la liste ?</translation>
    </message>
    <message>
        <source>DVD file</source>
        <translation>Fichier DVD</translation>
    </message>
    <message>
        <source>Flash Video File</source>
        <translation>Fichier vidéo Flash</translation>
    </message>
    <message>
        <source>MJPEG Video File</source>
        <translation>Fichier vidéo MJPEG</translation>
    </message>
    <message>
        <source>MPEG Media file</source>
        <translation>Fichier multimédia MPEG</translation>
    </message>
    <message>
        <source>MPEG4 file</source>
        <translation>Fichier MPEG4</translation>
    </message>
    <message>
        <source>Matroska Media file</source>
        <translation>Fichier multimédia Matroska</translation>
    </message>
    <message>
        <source>Ogg Media file</source>
        <translation>Fichier multimédia Ogg</translation>
    </message>
    <message>
        <source>QuickTime file</source>
        <translation>Fichier QuickTime</translation>
    </message>
    <message>
        <source>Real Media file</source>
        <translation>Fichier RealMedia</translation>
    </message>
    <message>
        <source>Video file</source>
        <translation>Fichier vidéo</translation>
    </message>
    <message>
        <source>WebM video file</source>
        <translation>Fichier vidéo WebM</translation>
    </message>
    <message>
        <source>Windows Media file</source>
        <translation>Fichier Windows Media</translation>
    </message>
    <message>
        <source>YUV Video File</source>
        <translation>Fichier vidéo YUV</translation>
    </message>
    <message>
        <source>All video files</source>
        <translation>Tous les fichiers vidéo</translation>
    </message>
    <message>
        <source>Failed to open the video file &apos;%1&apos;.</source>
        <translation>Impossible d&apos;ouvrir le fichier vidéo « %1 ».</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisée</translation>
    </message>
    <message>
        <source>Browse for image file</source>
        <translation>Choisir un fichier image</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>n/d</translation>
    </message>
    <message>
        <source>Are you sure you want to stop the conversion?</source>
        <translation>Voulez-vous vraiment annuler la conversion ?</translation>
    </message>
    <message>
        <source>Select at least one video format.</source>
        <translation>Choisissez au moins un format vidéo.</translation>
    </message>
    <message>
        <source>(left %1)</source>
        <translation>(reste %1)</translation>
    </message>
    <message>
        <source>Converting %1</source>
        <translation>Conversion de %1</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversion terminée</translation>
    </message>
    <message>
        <source>%1 is converted.</source>
        <translation>%1 a été converti.</translation>
    </message>
    <message>
        <source>Conversion stopped</source>
        <translation>Conversion arrêtée</translation>
    </message>
    <message>
        <source>The conversion of %1 was stopped.</source>
        <translation>La conversion de %1 a été arrêtée.</translation>
    </message>
    <message>
        <source>Conversion failed</source>
        <translation>Échec de la conversion</translation>
    </message>
    <message>
        <source>%1 could not be converted.</source>
        <translation>%1 n&apos;a pas pu être converti.</translation>
    </message>
    <message>
        <source>The captions file &apos;%1&apos; is in the list already.</source>
        <translation>Le fichier de sous-titres &apos;%1&apos; est déjà dans la liste.</translation>
    </message>
    <message>
        <source>Captions &apos;%1&apos;: %2</source>
        <translation>Sous-titres &apos;%1&apos; : %2</translation>
    </message>
    <message>
        <source>No current browser plays the chosen formats: add MP4, AV1, VP9 or WebM for today&apos;s browsers.</source>
        <translation>Aucun navigateur actuel ne lit les formats choisis : ajoutez MP4, AV1, VP9 ou WebM pour les navigateurs d&apos;aujourd&apos;hui.</translation>
    </message>
    <message>
        <source>up to %1</source>
        <translation>jusqu&apos;à %1</translation>
    </message>
    <message>
        <source>%1 only on devices with a hardware decoder for it</source>
        <translation>%1 uniquement sur les appareils dotés d&apos;un décodeur matériel</translation>
    </message>
    <message>
        <source>The page &apos;%1&apos; is already there, made for another video or by hand. Replace it?</source>
        <translation>La page « %1 » existe déjà, faite pour une autre vidéo ou à la main. La remplacer ?</translation>
    </message>
    <message>
        <source>Video %1 of %2: %3</source>
        <translation>Vidéo %1 sur %2 : %3</translation>
    </message>
    <message>
        <source>Captions file not added</source>
        <translation>Fichier de sous-titres non ajouté</translation>
    </message>
    <message>
        <source>Captions not made</source>
        <translation>Sous-titres non créés</translation>
    </message>
    <message>
        <source>Watermark not made</source>
        <translation>Filigrane non créé</translation>
    </message>
    <message>
        <source>Video not opened</source>
        <translation>Vidéo non ouverte</translation>
    </message>
    <message>
        <source>Not published</source>
        <translation>Non publié</translation>
    </message>
    <message>
        <source>In batch mode the videos cannot be inserted into a page: publish them to a folder or a server, or switch batch mode off.</source>
        <translation>En mode lot, les vidéos ne peuvent pas être insérées dans une page : publiez-les dans un dossier ou sur un serveur, ou désactivez le mode lot.</translation>
    </message>
    <message>
        <source>Page not found</source>
        <translation>Page introuvable</translation>
    </message>
    <message>
        <source>The page &apos;%1&apos; cannot be found.</source>
        <translation>La page &apos;%1&apos; est introuvable.</translation>
    </message>
    <message>
        <source>Publishing failed</source>
        <translation>Échec de la publication</translation>
    </message>
    <message>
        <source>Poster picture not read</source>
        <translation>Image d&apos;affiche non lue</translation>
    </message>
</context>
<context>
    <name>MainWindowClass</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:14pt; color:#3572d4;&quot;&gt;Drag-and-Drop videos here or select one from recent list&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:14pt; color:#3572d4;&quot;&gt;Déposez des vidéos ici ou choisissez-en une dans la liste récente&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Batch mode list</source>
        <translation>Liste du mode par lots</translation>
    </message>
    <message>
        <source>Back to single video mode</source>
        <translation>Revenir au mode vidéo unique</translation>
    </message>
    <message>
        <source>New video</source>
        <translation>Nouvelle vidéo</translation>
    </message>
    <message>
        <source>Batch Mode</source>
        <translation>Mode par lots</translation>
    </message>
    <message>
        <source>Select poster image</source>
        <translation>Choisir l&apos;image d&apos;affiche</translation>
    </message>
    <message>
        <source>Own image</source>
        <translation>Votre image</translation>
    </message>
    <message>
        <source>Use your own image as the poster</source>
        <translation>Utiliser votre propre image comme affiche</translation>
    </message>
    <message>
        <source>Add poster</source>
        <translation>Ajouter une affiche</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Resize method</source>
        <translation>Redimensionnement</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Basse</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Haute</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Filigrane</translation>
    </message>
    <message>
        <source>Autoplay</source>
        <translation>Lecture automatique</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>En boucle</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>Compatibility</source>
        <translation>Compatibilité</translation>
    </message>
    <message>
        <source>All flash-enabled browsers
(e.g. IE6+,Safari 2+,Firefox 2+)</source>
        <translation>Tous les navigateurs avec Flash
(p. ex. IE6+, Safari 2+, Firefox 2+)</translation>
    </message>
    <message>
        <source>Browsers support</source>
        <translation>Navigateurs pris en charge</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>Sous-titres</translation>
    </message>
</context>
<context>
    <name>PosterPicture</name>
    <message>
        <source>The picture &apos;%1&apos; cannot be read: %2.</source>
        <translation>L&apos;image &apos;%1&apos; ne peut pas être lue : %2.</translation>
    </message>
</context>
<context>
    <name>ProgressDlgClass</name>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ProjectLibrary</name>
    <message>
        <source>The watermark picture &apos;%1&apos; cannot be written.</source>
        <translation>L&apos;image du filigrane &apos;%1&apos; ne peut pas être écrite.</translation>
    </message>
</context>
<context>
    <name>PublishDlg</name>
    <message>
        <source>Browse for folder</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Browse for HTML file</source>
        <translation>Choisir un fichier HTML</translation>
    </message>
    <message>
        <source>HTML pages</source>
        <translation>Pages HTML</translation>
    </message>
</context>
<context>
    <name>PublishDlgClass</name>
    <message>
        <source>Publishing method:</source>
        <translation>Méthode de publication :</translation>
    </message>
    <message>
        <source>Publish to folder:</source>
        <translation>Publier dans un dossier :</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir…</translation>
    </message>
    <message>
        <source>Publish to FTP server</source>
        <translation>Publier sur un serveur FTP</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Modifier…</translation>
    </message>
    <message>
        <source>FTP Folder</source>
        <translation>Dossier FTP</translation>
    </message>
    <message>
        <source>The folder on the server where the page and its video go. Left empty, they go into the server&apos;s top folder.</source>
        <translation>Le dossier du serveur où vont la page et sa vidéo. Laissé vide, elles vont dans le dossier racine du serveur.</translation>
    </message>
    <message>
        <source>Index file name</source>
        <translation>Nom du fichier de la page</translation>
    </message>
    <message>
        <source>index.html</source>
        <translation>index.html</translation>
    </message>
    <message>
        <source>Insert to page</source>
        <translation>Insérer dans une page</translation>
    </message>
    <message>
        <source>Open web-page after publishing</source>
        <translation>Ouvrir la page web après la publication</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Publier</translation>
    </message>
</context>
<context>
    <name>PublishThread</name>
    <message>
        <source>Generating HTML code</source>
        <translation>Génération du code HTML</translation>
    </message>
    <message>
        <source>Copying files</source>
        <translation>Copie des fichiers</translation>
    </message>
    <message>
        <source>Failed to read the file &apos;%1&apos;</source>
        <translation>Impossible de lire le fichier « %1 »</translation>
    </message>
    <message>
        <source>Failed to create a temporary file</source>
        <translation>Impossible de créer un fichier temporaire</translation>
    </message>
    <message>
        <source>Unknown way of publishing: &apos;%1&apos;</source>
        <translation>Mode de publication inconnu : « %1 »</translation>
    </message>
    <message>
        <source>Failed to write the file &apos;%1&apos;</source>
        <translation>Impossible d&apos;écrire le fichier « %1 »</translation>
    </message>
</context>
<context>
    <name>QFtp</name>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>The previous command has not finished</source>
        <translation>La commande précédente n&apos;est pas terminée</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>Refused to send a command with a line break: %1</source>
        <translation>Refus d&apos;envoyer une commande contenant un saut de ligne : %1</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Interrompu</translation>
    </message>
    <message>
        <source>Connection closed by host %1</source>
        <translation>Connexion fermée par l&apos;hôte %1</translation>
    </message>
    <message>
        <source>TLS with host %1 failed: %2</source>
        <translation>Échec de TLS avec l&apos;hôte %1 : %2</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>Hôte %1 introuvable</translation>
    </message>
    <message>
        <source>Connection refused to host %1</source>
        <translation>Connexion à l&apos;hôte %1 refusée</translation>
    </message>
    <message>
        <source>Connection timed out to host %1</source>
        <translation>Délai de connexion à l&apos;hôte %1 dépassé</translation>
    </message>
    <message>
        <source>Host %1: %2</source>
        <translation>Hôte %1 : %2</translation>
    </message>
    <message>
        <source>Invalid reply from host %1</source>
        <translation>Réponse invalide de l&apos;hôte %1</translation>
    </message>
    <message>
        <source>Connected to host %1</source>
        <translation>Connecté à l&apos;hôte %1</translation>
    </message>
    <message>
        <source>The server %1 does not offer TLS (%2); nothing was sent.</source>
        <translation>Le serveur %1 ne propose pas TLS (%2) ; rien n&apos;a été envoyé.</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted: %2
Its SHA-256 fingerprint is %3.</source>
        <translation>Le certificat de %1 n&apos;est pas approuvé : %2
Son empreinte SHA-256 est %3.</translation>
    </message>
    <message>
        <source>the connection</source>
        <translation>la connexion</translation>
    </message>
    <message>
        <source>the TLS handshake</source>
        <translation>la négociation TLS</translation>
    </message>
    <message>
        <source>its greeting</source>
        <translation>son message d&apos;accueil</translation>
    </message>
    <message>
        <source>the data connection</source>
        <translation>la connexion de données</translation>
    </message>
    <message>
        <source>the reply to %1</source>
        <translation>la réponse à %1</translation>
    </message>
    <message numerus="yes">
        <source>The upload to %1 made no progress for %n second(s).</source>
        <translation>
            <numerusform>L&apos;envoi vers %1 n&apos;a pas progressé pendant %n s.</numerusform>
            <numerusform>L&apos;envoi vers %1 n&apos;a pas progressé pendant %n s.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The FTP server %1 did not answer for %n second(s) (waiting for %2).</source>
        <translation>
            <numerusform>Le serveur FTP %1 n&apos;a pas répondu pendant %n s (en attente de %2).</numerusform>
            <numerusform>Le serveur FTP %1 n&apos;a pas répondu pendant %n s (en attente de %2).</numerusform>
        </translation>
    </message>
    <message>
        <source>Connection refused for data connection</source>
        <translation>Connexion de données refusée</translation>
    </message>
</context>
<context>
    <name>QFtpDTP</name>
    <message>
        <source>The data to upload are gone</source>
        <translation>Les données à envoyer ont disparu</translation>
    </message>
    <message>
        <source>The data to upload are not open for reading</source>
        <translation>Les données à envoyer ne sont pas ouvertes en lecture</translation>
    </message>
    <message>
        <source>Reading the data to upload failed: %1</source>
        <translation>Échec de la lecture des données à envoyer : %1</translation>
    </message>
    <message>
        <source>TLS on the data connection failed: %1</source>
        <translation>Échec de TLS sur la connexion de données : %1</translation>
    </message>
</context>
<context>
    <name>QThread</name>
    <message>
        <source>Failed to allocate a memory.</source>
        <translation>Impossible d&apos;allouer la mémoire.</translation>
    </message>
    <message>
        <source>Failed to rename the file &apos;%1&apos; to &apos;%2&apos;.</source>
        <translation>Impossible de renommer le fichier « %1 » en « %2 ».</translation>
    </message>
</context>
<context>
    <name>RecentProjectModel</name>
    <message>
        <source>&lt;i&gt;&lt;b&gt;Select new video...&lt;/b&gt;&lt;/i&gt;</source>
        <translation>&lt;i&gt;&lt;b&gt;Choisir une nouvelle vidéo…&lt;/b&gt;&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Add video</source>
        <translation>Ajouter une vidéo</translation>
    </message>
    <message>
        <source>size: %1x%2</source>
        <translation>taille : %1x%2</translation>
    </message>
    <message>
        <source>duration: %1</source>
        <translation>durée : %1</translation>
    </message>
    <message>
        <source>bit rate: %1 kb/sec</source>
        <translation>débit : %1 kb/s</translation>
    </message>
    <message>
        <source>frame rate: %1 fps</source>
        <translation>fréquence d&apos;images : %1 i/s</translation>
    </message>
    <message>
        <source>codec: %1</source>
        <translation>codec : %1</translation>
    </message>
</context>
<context>
    <name>SftpClient</name>
    <message>
        <source>Cancelled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>Cannot find the server %1: %2</source>
        <translation>Serveur %1 introuvable : %2</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>pas de réponse</translation>
    </message>
    <message>
        <source>Cannot connect to %1 port %2: %3</source>
        <translation>Connexion impossible à %1, port %2 : %3</translation>
    </message>
    <message>
        <source>Cannot start an SSH session</source>
        <translation>Impossible de démarrer une session SSH</translation>
    </message>
    <message>
        <source>Cannot open an SSH session with %1</source>
        <translation>Impossible d’ouvrir une session SSH avec %1</translation>
    </message>
    <message>
        <source>Cannot read the host key of %1</source>
        <translation>Impossible de lire la clé d’hôte de %1</translation>
    </message>
    <message>
        <source>WARNING: the host key of %1 has changed: it is now %2, not the key recorded in %3. Someone may be listening in, or the server got a new key. Nothing was sent.</source>
        <translation>ATTENTION : la clé d’hôte de %1 a changé : c’est maintenant %2, et non la clé enregistrée dans %3. Quelqu’un écoute peut-être, ou le serveur a reçu une nouvelle clé. Rien n’a été envoyé.</translation>
    </message>
    <message>
        <source>WARNING: the host key of %1 is %2, not the trusted key %3. Someone may be listening in, or the server got a new key. Nothing was sent.</source>
        <translation>ATTENTION : la clé d’hôte de %1 est %2, et non la clé de confiance %3. Quelqu’un écoute peut-être, ou le serveur a reçu une nouvelle clé. Rien n’a été envoyé.</translation>
    </message>
    <message>
        <source>The host key of %1 is not known: %2. Nothing was sent. Trust this key only when the server&apos;s administrator confirms this fingerprint.</source>
        <translation>La clé d’hôte de %1 est inconnue : %2. Rien n’a été envoyé. Ne faites confiance à cette clé que si l’administrateur du serveur confirme cette empreinte.</translation>
    </message>
    <message>
        <source>Login to %1 failed</source>
        <translation>Échec de la connexion à %1</translation>
    </message>
    <message>
        <source>Login failed: %1 refused the password of %2.</source>
        <translation>Échec de la connexion : %1 a refusé le mot de passe de %2.</translation>
    </message>
    <message>
        <source>Login failed: %1 accepted no key of the SSH agent or of %2 for %3, and no password was given.</source>
        <translation>Échec de la connexion : %1 n’a accepté pour %3 aucune clé de l’agent SSH ni de %2, et aucun mot de passe n’a été donné.</translation>
    </message>
    <message>
        <source>Cannot open a channel to %1</source>
        <translation>Impossible d’ouvrir un canal vers %1</translation>
    </message>
    <message>
        <source>%1 offers no file transfer (SFTP)</source>
        <translation>%1 n’offre pas de transfert de fichiers (SFTP)</translation>
    </message>
    <message>
        <source>%1 does not speak the file transfer protocol</source>
        <translation>%1 ne parle pas le protocole de transfert de fichiers</translation>
    </message>
    <message>
        <source>%1 did not answer for %2 second(s)</source>
        <translation>%1 n’a pas répondu pendant %2 seconde(s)</translation>
    </message>
    <message>
        <source>The connection to %1 broke</source>
        <translation>La connexion à %1 a été rompue</translation>
    </message>
    <message>
        <source>%1 closed the connection</source>
        <translation>%1 a fermé la connexion</translation>
    </message>
    <message>
        <source>%1 took no data for %2 second(s)</source>
        <translation>%1 n’a accepté aucune donnée pendant %2 seconde(s)</translation>
    </message>
    <message>
        <source>%1 sent a damaged answer</source>
        <translation>%1 a envoyé une réponse endommagée</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>%1 sent an unexpected answer</source>
        <translation>%1 a envoyé une réponse inattendue</translation>
    </message>
    <message>
        <source>Cannot look at &apos;%1&apos;</source>
        <translation>Impossible d’examiner « %1 »</translation>
    </message>
    <message>
        <source>Cannot create the folder &apos;%1&apos;</source>
        <translation>Impossible de créer le dossier « %1 »</translation>
    </message>
    <message>
        <source>Cannot remove &apos;%1&apos;</source>
        <translation>Impossible de supprimer « %1 »</translation>
    </message>
    <message>
        <source>Cannot rename &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Impossible de renommer « %1 » en « %2 »</translation>
    </message>
    <message>
        <source>Cannot create the file &apos;%1&apos;</source>
        <translation>Impossible de créer le fichier « %1 »</translation>
    </message>
    <message>
        <source>Cannot read the data for &apos;%1&apos;: %2</source>
        <translation>Impossible de lire les données pour « %1 » : %2</translation>
    </message>
    <message>
        <source>Cannot write to &apos;%1&apos;</source>
        <translation>Impossible d’écrire dans « %1 »</translation>
    </message>
    <message>
        <source>Cannot complete &apos;%1&apos;</source>
        <translation>Impossible de terminer « %1 »</translation>
    </message>
    <message>
        <source>no such file or folder</source>
        <translation>fichier ou dossier inexistant</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission refusée</translation>
    </message>
    <message>
        <source>the server does not support this</source>
        <translation>le serveur ne le prend pas en charge</translation>
    </message>
    <message>
        <source>the server reports a failure (%1)</source>
        <translation>le serveur signale un échec (%1)</translation>
    </message>
</context>
<context>
    <name>SftpFileManager</name>
    <message>
        <source>Storing %1 in the folder %2 failed:
%3</source>
        <translation>L’enregistrement de %1 dans le dossier %2 a échoué :
%3</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>&apos;%1&apos; on the server is a file, not a folder</source>
        <translation>« %1 » est un fichier sur le serveur, pas un dossier</translation>
    </message>
    <message>
        <source>Cannot read the file &apos;%1&apos;: %2</source>
        <translation>Impossible de lire le fichier « %1 » : %2</translation>
    </message>
    <message>
        <source>The server holds %1 bytes of %2.</source>
        <translation>Le serveur détient %1 octets sur %2.</translation>
    </message>
</context>
<context>
    <name>VideoFile</name>
    <message>
        <source>The file format is unsupported.</source>
        <translation>Le format du fichier n&apos;est pas pris en charge.</translation>
    </message>
    <message>
        <source>Unknown error.</source>
        <translation>Erreur inconnue.</translation>
    </message>
    <message>
        <source>The file does not contain video stream.</source>
        <translation>Le fichier ne contient pas de flux vidéo.</translation>
    </message>
    <message>
        <source>Video format is unsupported.</source>
        <translation>Le format vidéo n&apos;est pas pris en charge.</translation>
    </message>
    <message>
        <source>Failed to allocate a memory.</source>
        <translation>Impossible d&apos;allouer la mémoire.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder, not a video file.</source>
        <translation>« %1 » est un dossier, pas un fichier vidéo.</translation>
    </message>
    <message>
        <source>The file is damaged or incomplete.</source>
        <translation>Le fichier est endommagé ou incomplet.</translation>
    </message>
    <message>
        <source>Failed to open a file &apos;%1&apos;: %2.</source>
        <translation>Impossible d&apos;ouvrir le fichier « %1 » : %2.</translation>
    </message>
</context>
<context>
    <name>XmlRecentProjectManager</name>
    <message>
        <source>Project version is unsupported.</source>
        <translation>La version du projet n&apos;est pas prise en charge.</translation>
    </message>
</context>
</TS>
