<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>AboutDlg</name>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
</context>
<context>
    <name>CaptionCues</name>
    <message>
        <source>The file holds no SubRip captions.</source>
        <translation>El archivo no contiene subtítulos SubRip.</translation>
    </message>
    <message>
        <source>The file holds no WebVTT captions.</source>
        <translation>El archivo no contiene subtítulos WebVTT.</translation>
    </message>
</context>
<context>
    <name>CaptionFinder</name>
    <message>
        <source>These subtitles are pictures; they cannot become text.</source>
        <translation>Estos subtítulos son imágenes; no pueden convertirse en texto.</translation>
    </message>
    <message>
        <source>Subtitles of this kind cannot be read.</source>
        <translation>Los subtítulos de este tipo no se pueden leer.</translation>
    </message>
</context>
<context>
    <name>CaptionList</name>
    <message>
        <source>Add captions file…</source>
        <translation>Añadir archivo de subtítulos…</translation>
    </message>
    <message>
        <source>in the video, %1</source>
        <translation>en el vídeo, %1</translation>
    </message>
    <message>
        <source>No captions found with the video.</source>
        <translation>No se encontraron subtítulos con el vídeo.</translation>
    </message>
    <message>
        <source>%1, shown first</source>
        <translation>%1, se muestra primero</translation>
    </message>
    <message>
        <source>Add captions file</source>
        <translation>Añadir archivo de subtítulos</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>Subtítulos</translation>
    </message>
</context>
<context>
    <name>CaptionTrack</name>
    <message>
        <source>Captions</source>
        <translation>Subtítulos</translation>
    </message>
</context>
<context>
    <name>CaptionWriter</name>
    <message>
        <source>Failed to read the captions file &apos;%1&apos;.</source>
        <translation>No se pudo leer el archivo de subtítulos «%1».</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; is too large to hold captions.</source>
        <translation>El archivo «%1» es demasiado grande para contener subtítulos.</translation>
    </message>
    <message>
        <source>Failed to read captions from &apos;%1&apos;: %2</source>
        <translation>No se pudieron leer los subtítulos de «%1»: %2</translation>
    </message>
    <message>
        <source>Failed to write the file &apos;%1&apos;.</source>
        <translation>No se pudo escribir el archivo «%1».</translation>
    </message>
    <message>
        <source>The encoding of the captions file &apos;%1&apos; is not known for certain: it is read as %2. If its text looks wrong, name its encoding.</source>
        <translation>La codificación del archivo de subtítulos «%1» no se conoce con certeza: se lee como %2. Si su texto se ve mal, indique su codificación.</translation>
    </message>
</context>
<context>
    <name>Common</name>
    <message>
        <source>Failed to read the file &apos;%1&apos;.</source>
        <translation>No se pudo leer el archivo «%1».</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; ends inside an atom at offset %2.</source>
        <translation>El archivo «%1» termina dentro de un átomo en la posición %2.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; has an atom of invalid size at offset %2.</source>
        <translation>El archivo «%1» tiene un átomo de tamaño no válido en la posición %2.</translation>
    </message>
    <message>
        <source>Invalid atom size.</source>
        <translation>Tamaño de átomo no válido.</translation>
    </message>
    <message>
        <source>A chunk offset in the file &apos;%1&apos; is too large to move.</source>
        <translation>Un desplazamiento de bloque del archivo «%1» es demasiado grande para moverlo.</translation>
    </message>
    <message>
        <source>Failed to write the file &apos;%1&apos;.</source>
        <translation>No se pudo escribir el archivo «%1».</translation>
    </message>
    <message>
        <source>Failed to create the file &apos;%1&apos;.</source>
        <translation>No se pudo crear el archivo «%1».</translation>
    </message>
    <message>
        <source>Failed to open the file &apos;%1&apos;.</source>
        <translation>No se pudo abrir el archivo «%1».</translation>
    </message>
    <message>
        <source>Compressed MOOV atom does not supported.</source>
        <translation>No se admiten átomos MOOV comprimidos.</translation>
    </message>
</context>
<context>
    <name>ConversionPass</name>
    <message>
        <source>Unknown video format &apos;%1&apos;.</source>
        <translation>Formato de vídeo desconocido «%1».</translation>
    </message>
    <message>
        <source>Failed to convert the video file: %1 (&apos;%2&apos;).</source>
        <translation>No se pudo convertir el archivo de vídeo: %1 («%2»).</translation>
    </message>
    <message>
        <source>The converted file &apos;%1&apos; is empty.</source>
        <translation>El archivo convertido «%1» está vacío.</translation>
    </message>
    <message>
        <source>The converted file &apos;%1&apos; cannot be read: %2</source>
        <translation>No se puede leer el archivo convertido «%1»: %2</translation>
    </message>
    <message>
        <source>The converted file &apos;%1&apos; plays %2 s of the video&apos;s %3 s.</source>
        <translation>El archivo convertido «%1» dura %2 s de los %3 s del vídeo.</translation>
    </message>
    <message>
        <source>The video changed while it was being converted.</source>
        <translation>El vídeo cambió mientras se convertía.</translation>
    </message>
    <message>
        <source>The video &apos;%1&apos; was not converted to %2: %3</source>
        <translation>El vídeo &apos;%1&apos; no se ha convertido a %2: %3</translation>
    </message>
    <message>
        <source>Failed to convert the video file &apos;%1&apos;.</source>
        <translation>No se pudo convertir el archivo de vídeo «%1».</translation>
    </message>
</context>
<context>
    <name>ErrorWindowDlg</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>FFmpegEncoder</name>
    <message>
        <source>A required application component is missing(%1).</source>
        <translation>Falta un componente necesario del programa (%1).</translation>
    </message>
    <message>
        <source>An error occurred when converting the video file(%1,%2).</source>
        <translation>Se produjo un error al convertir el archivo de vídeo (%1,%2).</translation>
    </message>
    <message>
        <source>Failed to convert the video file(%1).</source>
        <translation>No se pudo convertir el archivo de vídeo (%1).</translation>
    </message>
    <message>
        <source>Failed to convert the video file: %1 (&apos;%2&apos;).</source>
        <translation>No se pudo convertir el archivo de vídeo: %1 («%2»).</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Failed for an unknown reason.</source>
        <translation>Error por un motivo desconocido.</translation>
    </message>
</context>
<context>
    <name>FtpFileManager</name>
    <message>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Failed to read the file &apos;%1&apos;</source>
        <translation>No se pudo leer el archivo «%1»</translation>
    </message>
    <message>
        <source>The temporary file could not be removed in time.</source>
        <translation>No se pudo eliminar a tiempo el archivo temporal.</translation>
    </message>
    <message>
        <source>The server %1 does not offer TLS: the password and the files travel unencrypted.</source>
        <translation>El servidor %1 no ofrece TLS: la contraseña y los archivos viajan sin cifrar.</translation>
    </message>
    <message>
        <source>The server does not hold the uploaded copy %1:
%2</source>
        <translation>El servidor no tiene la copia subida %1:
%2</translation>
    </message>
    <message>
        <source>The server holds %1 bytes of the %2 bytes of the file.</source>
        <translation>El servidor tiene %1 bytes de los %2 bytes del archivo.</translation>
    </message>
    <message>
        <source>Storing %1 in the folder %2 failed:
%3</source>
        <translation>No se pudo guardar %1 en la carpeta %2:
%3</translation>
    </message>
</context>
<context>
    <name>FtpManager</name>
    <message>
        <source>New location</source>
        <translation>Nueva ubicación</translation>
    </message>
    <message>
        <source>Connection ok</source>
        <translation>Conexión correcta</translation>
    </message>
    <message>
        <source>Trust this certificate for this location from now on? Do so only if you know it is your server&apos;s: compare the fingerprint with the one your host gives.</source>
        <translation>¿Confiar a partir de ahora en este certificado para esta ubicación? Hágalo solo si sabe que es el de su servidor: compare la huella digital con la que le indica su proveedor.</translation>
    </message>
    <message>
        <source>Unable to connect to the FTP server</source>
        <translation>No se puede conectar con el servidor FTP</translation>
    </message>
    <message>
        <source>SFTP Server</source>
        <translation>Servidor SFTP</translation>
    </message>
    <message>
        <source>FTP Server</source>
        <translation>Servidor FTP</translation>
    </message>
    <message>
        <source>Unable to connect to the SFTP server</source>
        <translation>No se puede conectar con el servidor SFTP</translation>
    </message>
    <message>
        <source>Trust this host key for this location from now on? Do so only if you know it is your server&apos;s: compare the fingerprint with the one your host gives.</source>
        <translation>¿Confiar desde ahora en esta clave de host para esta ubicación? Hágalo solo si sabe que es la de su servidor: compare la huella con la que indica su proveedor.</translation>
    </message>
    <message>
        <source>Test SFTP location</source>
        <translation>Probar la ubicación SFTP</translation>
    </message>
    <message>
        <source>Test FTP location</source>
        <translation>Probar la ubicación FTP</translation>
    </message>
</context>
<context>
    <name>FtpManagerClass</name>
    <message>
        <source>FTP Location Manager</source>
        <translation>Administrador de ubicaciones FTP</translation>
    </message>
    <message>
        <source>New location</source>
        <translation>Nueva ubicación</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>FTP location</source>
        <translation>Ubicación FTP</translation>
    </message>
    <message>
        <source>Location name</source>
        <translation>Nombre de la ubicación</translation>
    </message>
    <message>
        <source>FTP Server</source>
        <translation>Servidor FTP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Passive mode</source>
        <translation>Modo pasivo</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Test FTP location</source>
        <translation>Probar la ubicación FTP</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Cifrado</translation>
    </message>
    <message>
        <source>Require TLS</source>
        <translation>Exigir TLS</translation>
    </message>
    <message>
        <source>Use TLS when the server offers it</source>
        <translation>Usar TLS si el servidor lo ofrece</translation>
    </message>
    <message>
        <source>Plain FTP (insecure)</source>
        <translation>FTP sin cifrar (inseguro)</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protocolo</translation>
    </message>
    <message>
        <source>Over SFTP a key of your SSH agent or of ~/.ssh is tried first, the password only when the server takes no key. Leave the password empty to log in by key alone.</source>
        <translation>Con SFTP se prueba primero una clave de su agente SSH o de ~/.ssh, y la contraseña solo si el servidor no acepta ninguna clave. Deje la contraseña vacía para entrar solo con clave.</translation>
    </message>
</context>
<context>
    <name>HtmlInserter</name>
    <message>
        <source>Insert to page wizard</source>
        <translation>Asistente para insertar en una página</translation>
    </message>
    <message>
        <source>Insert slider to the beginning of the selected element</source>
        <translation>Insertar el vídeo al principio del elemento seleccionado</translation>
    </message>
    <message>
        <source>To Beginning</source>
        <translation>Al principio</translation>
    </message>
    <message>
        <source>Insert slider to the end of the selected element</source>
        <translation>Insertar el vídeo al final del elemento seleccionado</translation>
    </message>
    <message>
        <source>To End</source>
        <translation>Al final</translation>
    </message>
    <message>
        <source>Insert slider before the selected element</source>
        <translation>Insertar el vídeo antes del elemento seleccionado</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Antes</translation>
    </message>
    <message>
        <source>Insert slider after the selected element</source>
        <translation>Insertar el vídeo después del elemento seleccionado</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Después</translation>
    </message>
    <message>
        <source>Delete selected element</source>
        <translation>Eliminar el elemento seleccionado</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Revert last action</source>
        <translation>Deshacer la última acción</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Selection color</source>
        <translation>Color de selección</translation>
    </message>
    <message>
        <source>Save changes to page</source>
        <translation>Guardar los cambios en la página</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Descartar los cambios</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;color:#666666;text-ident:0.8&quot;&gt;1. Click the page preview to select the place where you want the video to appear.&lt;br/&gt;2. Click &lt;img src=&quot;:/insertbefore.png&quot; height=&quot;16&quot;/&gt; &amp;quot;Before&amp;quot; or &lt;img src=&quot;:/insertafter.png&quot; height=&quot;16&quot;/&gt; &amp;quot;After&amp;quot; to insert the video before or after the
selected element. To insert the video INSIDE the selected element, use &lt;img src=&quot;:/inserttop.png&quot; height=&quot;16&quot;/&gt; &amp;quot;To Beginning&amp;quot; or &lt;img src=&quot;:/insert_bottom.png&quot; height=&quot;16&quot;/&gt; &amp;quot;To End&amp;quot;&lt;br/&gt;3. Click &lt;img src=&quot;:/save_48.png&quot; height=&quot;16&quot;/&gt; &amp;quot;Save&amp;quot; to save the page with your video.&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;color:#666666;text-ident:0.8&quot;&gt;1. Haga clic en la vista previa de la página para elegir el lugar donde quiere que aparezca el vídeo.&lt;br/&gt;2. Haga clic en &lt;img src=&quot;:/insertbefore.png&quot; height=&quot;16&quot;/&gt; «Antes» o &lt;img src=&quot;:/insertafter.png&quot; height=&quot;16&quot;/&gt; «Después» para insertar el vídeo antes o después del
elemento seleccionado. Para insertar el vídeo DENTRO del elemento seleccionado, use &lt;img src=&quot;:/inserttop.png&quot; height=&quot;16&quot;/&gt; «Al principio» o &lt;img src=&quot;:/insert_bottom.png&quot; height=&quot;16&quot;/&gt; «Al final».&lt;br/&gt;3. Haga clic en &lt;img src=&quot;:/save_48.png&quot; height=&quot;16&quot;/&gt; «Guardar» para guardar la página con su vídeo.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Loading the page</source>
        <translation>Cargando la página</translation>
    </message>
    <message>
        <source>Can&apos;t open file %1.</source>
        <translation>No se puede abrir el archivo %1.</translation>
    </message>
    <message>
        <source>Can&apos;t insert element.</source>
        <translation>No se puede insertar el elemento.</translation>
    </message>
    <message>
        <source>Component was not inserted</source>
        <translation>El vídeo no se ha insertado</translation>
    </message>
    <message>
        <source>Loading the page...</source>
        <translation>Cargando la página...</translation>
    </message>
    <message>
        <source>The browser repaired the page&apos;s markup around this element, so its place in the page file is not known for certain. Not available here: %1. Select an element nearby.</source>
        <translation>El navegador ha corregido el marcado de la página alrededor de este elemento, así que su lugar en el archivo de la página no se conoce con certeza. No disponible aquí: %1. Seleccione un elemento cercano.</translation>
    </message>
    <message>
        <source>The page has no head element; the lines meant for it were not added.</source>
        <translation>La página no tiene elemento head; no se han añadido las líneas destinadas a él.</translation>
    </message>
    <message>
        <source>This page is a frameset: it only divides the window among other pages (%1). Open the page of the frame where the video should go.</source>
        <translation>Esta página es un conjunto de marcos: solo reparte la ventana entre otras páginas (%1). Abra la página del marco donde debe ir el vídeo.</translation>
    </message>
    <message>
        <source>A paragraph or a heading holds only text, so the video goes before or after it rather than into it.</source>
        <translation>Un párrafo o un encabezado solo contiene texto, así que el vídeo va antes o después de él, no dentro.</translation>
    </message>
    <message>
        <source>This element is inside a paragraph or a heading, which holds only text: select the paragraph or the heading to put the video before or after it.</source>
        <translation>Este elemento está dentro de un párrafo o un encabezado, que solo contiene texto: seleccione el párrafo o el encabezado para poner el vídeo antes o después.</translation>
    </message>
    <message>
        <source>Page not opened</source>
        <translation>Página no abierta</translation>
    </message>
    <message>
        <source>Frameset page</source>
        <translation>Página con marcos</translation>
    </message>
    <message>
        <source>Video not inserted</source>
        <translation>Vídeo no insertado</translation>
    </message>
    <message>
        <source>Page without head</source>
        <translation>Página sin elemento head</translation>
    </message>
</context>
<context>
    <name>LocalFileManager</name>
    <message>
        <source>Failed to create the directory &apos;%1&apos;</source>
        <translation>No se pudo crear la carpeta «%1»</translation>
    </message>
    <message>
        <source>Error writing to the file &apos;%1&apos;</source>
        <translation>Error al escribir en el archivo «%1»</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Failed to create the file &apos;%1&apos;: %2</source>
        <translation>No se puede crear el archivo &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Failed to read the file &apos;%1&apos;: %2</source>
        <translation>No se puede leer el archivo &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; does not exist.</source>
        <translation>El archivo &apos;%1&apos; no existe.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Languages</source>
        <translation>Idiomas</translation>
    </message>
    <message>
        <source>Letterbox</source>
        <translation>Con bandas</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Recortar</translation>
    </message>
    <message>
        <source>Keep ratio</source>
        <translation>Mantener proporción</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>A video is being converted. Stop the conversion and quit?</source>
        <translation>Se está convirtiendo un vídeo. ¿Detener la conversión y salir?</translation>
    </message>
    <message>
        <source>Select a video file to open</source>
        <translation>Seleccione el archivo de vídeo que desea abrir</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this video from list?</source>
        <translation>¿Seguro que desea quitar este vídeo de la lista?</translation>
    </message>
    <message>
        <source>DVD file</source>
        <translation>Archivo de DVD</translation>
    </message>
    <message>
        <source>Flash Video File</source>
        <translation>Archivo de vídeo Flash</translation>
    </message>
    <message>
        <source>MJPEG Video File</source>
        <translation>Archivo de vídeo MJPEG</translation>
    </message>
    <message>
        <source>MPEG Media file</source>
        <translation>Archivo multimedia MPEG</translation>
    </message>
    <message>
        <source>MPEG4 file</source>
        <translation>Archivo MPEG4</translation>
    </message>
    <message>
        <source>Matroska Media file</source>
        <translation>Archivo multimedia Matroska</translation>
    </message>
    <message>
        <source>Ogg Media file</source>
        <translation>Archivo multimedia Ogg</translation>
    </message>
    <message>
        <source>QuickTime file</source>
        <translation>Archivo QuickTime</translation>
    </message>
    <message>
        <source>Real Media file</source>
        <translation>Archivo RealMedia</translation>
    </message>
    <message>
        <source>Video file</source>
        <translation>Archivo de vídeo</translation>
    </message>
    <message>
        <source>WebM video file</source>
        <translation>Archivo de vídeo WebM</translation>
    </message>
    <message>
        <source>Windows Media file</source>
        <translation>Archivo de Windows Media</translation>
    </message>
    <message>
        <source>YUV Video File</source>
        <translation>Archivo de vídeo YUV</translation>
    </message>
    <message>
        <source>All video files</source>
        <translation>Todos los archivos de vídeo</translation>
    </message>
    <message>
        <source>Failed to open the video file &apos;%1&apos;.</source>
        <translation>No se pudo abrir el archivo de vídeo «%1».</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Browse for image file</source>
        <translation>Seleccionar un archivo de imagen</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>n/d</translation>
    </message>
    <message>
        <source>Are you sure you want to stop the conversion?</source>
        <translation>¿Seguro que desea cancelar la conversión?</translation>
    </message>
    <message>
        <source>Select at least one video format.</source>
        <translation>Seleccione al menos un formato de vídeo.</translation>
    </message>
    <message>
        <source>(left %1)</source>
        <translation>(quedan %1)</translation>
    </message>
    <message>
        <source>Converting %1</source>
        <translation>Convirtiendo %1</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversión terminada</translation>
    </message>
    <message>
        <source>%1 is converted.</source>
        <translation>%1 se ha convertido.</translation>
    </message>
    <message>
        <source>Conversion stopped</source>
        <translation>Conversión detenida</translation>
    </message>
    <message>
        <source>The conversion of %1 was stopped.</source>
        <translation>Se ha detenido la conversión de %1.</translation>
    </message>
    <message>
        <source>Conversion failed</source>
        <translation>Error en la conversión</translation>
    </message>
    <message>
        <source>%1 could not be converted.</source>
        <translation>No se pudo convertir %1.</translation>
    </message>
    <message>
        <source>The captions file &apos;%1&apos; is in the list already.</source>
        <translation>El archivo de subtítulos &apos;%1&apos; ya está en la lista.</translation>
    </message>
    <message>
        <source>Captions &apos;%1&apos;: %2</source>
        <translation>Subtítulos &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>No current browser plays the chosen formats: add MP4, AV1, VP9 or WebM for today&apos;s browsers.</source>
        <translation>Ningún navegador actual reproduce los formatos elegidos: añada MP4, AV1, VP9 o WebM para los navegadores de hoy.</translation>
    </message>
    <message>
        <source>up to %1</source>
        <translation>hasta %1</translation>
    </message>
    <message>
        <source>%1 only on devices with a hardware decoder for it</source>
        <translation>%1 solo en dispositivos con un decodificador por hardware</translation>
    </message>
    <message>
        <source>The page &apos;%1&apos; is already there, made for another video or by hand. Replace it?</source>
        <translation>La página «%1» ya existe, hecha para otro vídeo o a mano. ¿Reemplazarla?</translation>
    </message>
    <message>
        <source>Video %1 of %2: %3</source>
        <translation>Vídeo %1 de %2: %3</translation>
    </message>
    <message>
        <source>Captions file not added</source>
        <translation>Archivo de subtítulos no añadido</translation>
    </message>
    <message>
        <source>Captions not made</source>
        <translation>Subtítulos no creados</translation>
    </message>
    <message>
        <source>Watermark not made</source>
        <translation>Marca de agua no creada</translation>
    </message>
    <message>
        <source>Video not opened</source>
        <translation>Vídeo no abierto</translation>
    </message>
    <message>
        <source>Not published</source>
        <translation>No publicado</translation>
    </message>
    <message>
        <source>In batch mode the videos cannot be inserted into a page: publish them to a folder or a server, or switch batch mode off.</source>
        <translation>En el modo por lotes los vídeos no se pueden insertar en una página: publíquelos en una carpeta o en un servidor, o desactive el modo por lotes.</translation>
    </message>
    <message>
        <source>Page not found</source>
        <translation>Página no encontrada</translation>
    </message>
    <message>
        <source>The page &apos;%1&apos; cannot be found.</source>
        <translation>No se encuentra la página &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Publishing failed</source>
        <translation>Error al publicar</translation>
    </message>
    <message>
        <source>Poster picture not read</source>
        <translation>Imagen de póster no leída</translation>
    </message>
</context>
<context>
    <name>MainWindowClass</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:14pt; color:#3572d4;&quot;&gt;Drag-and-Drop videos here or select one from recent list&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:14pt; color:#3572d4;&quot;&gt;Arrastre vídeos aquí o elija uno de la lista de recientes&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Batch mode list</source>
        <translation>Lista del modo por lotes</translation>
    </message>
    <message>
        <source>Back to single video mode</source>
        <translation>Volver al modo de un solo vídeo</translation>
    </message>
    <message>
        <source>New video</source>
        <translation>Nuevo vídeo</translation>
    </message>
    <message>
        <source>Batch Mode</source>
        <translation>Modo por lotes</translation>
    </message>
    <message>
        <source>Select poster image</source>
        <translation>Seleccionar la imagen de póster</translation>
    </message>
    <message>
        <source>Own image</source>
        <translation>Imagen propia</translation>
    </message>
    <message>
        <source>Use your own image as the poster</source>
        <translation>Usar su propia imagen como póster</translation>
    </message>
    <message>
        <source>Add poster</source>
        <translation>Añadir póster</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Resize method</source>
        <translation>Ajuste de tamaño</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Baja</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Marca de agua</translation>
    </message>
    <message>
        <source>Autoplay</source>
        <translation>Reproducción automática</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Repetir</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Controles</translation>
    </message>
    <message>
        <source>Compatibility</source>
        <translation>Compatibilidad</translation>
    </message>
    <message>
        <source>All flash-enabled browsers
(e.g. IE6+,Safari 2+,Firefox 2+)</source>
        <translation>Todos los navegadores con Flash
(p. ej., IE6+, Safari 2+, Firefox 2+)</translation>
    </message>
    <message>
        <source>Browsers support</source>
        <translation>Navegadores compatibles</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>Subtítulos</translation>
    </message>
</context>
<context>
    <name>PosterPicture</name>
    <message>
        <source>The picture &apos;%1&apos; cannot be read: %2.</source>
        <translation>No se puede leer la imagen &apos;%1&apos;: %2.</translation>
    </message>
</context>
<context>
    <name>ProgressDlgClass</name>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ProjectLibrary</name>
    <message>
        <source>The watermark picture &apos;%1&apos; cannot be written.</source>
        <translation>No se puede escribir la imagen de la marca de agua &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>PublishDlg</name>
    <message>
        <source>Browse for folder</source>
        <translation>Seleccionar una carpeta</translation>
    </message>
    <message>
        <source>Browse for HTML file</source>
        <translation>Seleccionar un archivo HTML</translation>
    </message>
    <message>
        <source>HTML pages</source>
        <translation>Páginas HTML</translation>
    </message>
</context>
<context>
    <name>PublishDlgClass</name>
    <message>
        <source>Publishing method:</source>
        <translation>Método de publicación:</translation>
    </message>
    <message>
        <source>Publish to folder:</source>
        <translation>Publicar en una carpeta:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>Publish to FTP server</source>
        <translation>Publicar en un servidor FTP</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Editar...</translation>
    </message>
    <message>
        <source>FTP Folder</source>
        <translation>Carpeta FTP</translation>
    </message>
    <message>
        <source>The folder on the server where the page and its video go. Left empty, they go into the server&apos;s top folder.</source>
        <translation>La carpeta del servidor donde van la página y su vídeo. Si se deja vacío, van a la carpeta raíz del servidor.</translation>
    </message>
    <message>
        <source>Index file name</source>
        <translation>Nombre del archivo de la página</translation>
    </message>
    <message>
        <source>index.html</source>
        <translation>index.html</translation>
    </message>
    <message>
        <source>Insert to page</source>
        <translation>Insertar en una página</translation>
    </message>
    <message>
        <source>Open web-page after publishing</source>
        <translation>Abrir la página web después de publicar</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Publicar</translation>
    </message>
</context>
<context>
    <name>PublishThread</name>
    <message>
        <source>Generating HTML code</source>
        <translation>Generando el código HTML</translation>
    </message>
    <message>
        <source>Copying files</source>
        <translation>Copiando los archivos</translation>
    </message>
    <message>
        <source>Failed to read the file &apos;%1&apos;</source>
        <translation>No se pudo leer el archivo «%1»</translation>
    </message>
    <message>
        <source>Failed to create a temporary file</source>
        <translation>No se pudo crear un archivo temporal</translation>
    </message>
    <message>
        <source>Unknown way of publishing: &apos;%1&apos;</source>
        <translation>Forma de publicación desconocida: «%1»</translation>
    </message>
    <message>
        <source>Failed to write the file &apos;%1&apos;</source>
        <translation>No se pudo escribir el archivo «%1»</translation>
    </message>
</context>
<context>
    <name>QFtp</name>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
    <message>
        <source>The previous command has not finished</source>
        <translation>El comando anterior no ha terminado</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>No conectado</translation>
    </message>
    <message>
        <source>Refused to send a command with a line break: %1</source>
        <translation>Se rechazó enviar un comando con un salto de línea: %1</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Interrumpido</translation>
    </message>
    <message>
        <source>Connection closed by host %1</source>
        <translation>El host %1 cerró la conexión</translation>
    </message>
    <message>
        <source>TLS with host %1 failed: %2</source>
        <translation>Falló TLS con el host %1: %2</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>No se encontró el host %1</translation>
    </message>
    <message>
        <source>Connection refused to host %1</source>
        <translation>El host %1 rechazó la conexión</translation>
    </message>
    <message>
        <source>Connection timed out to host %1</source>
        <translation>Se agotó el tiempo de conexión con el host %1</translation>
    </message>
    <message>
        <source>Host %1: %2</source>
        <translation>Host %1: %2</translation>
    </message>
    <message>
        <source>Invalid reply from host %1</source>
        <translation>Respuesta no válida del host %1</translation>
    </message>
    <message>
        <source>Connected to host %1</source>
        <translation>Conectado al host %1</translation>
    </message>
    <message>
        <source>The server %1 does not offer TLS (%2); nothing was sent.</source>
        <translation>El servidor %1 no ofrece TLS (%2); no se ha enviado nada.</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted: %2
Its SHA-256 fingerprint is %3.</source>
        <translation>El certificado de %1 no es de confianza: %2
Su huella digital SHA-256 es %3.</translation>
    </message>
    <message>
        <source>the connection</source>
        <translation>la conexión</translation>
    </message>
    <message>
        <source>the TLS handshake</source>
        <translation>la negociación TLS</translation>
    </message>
    <message>
        <source>its greeting</source>
        <translation>su saludo</translation>
    </message>
    <message>
        <source>the data connection</source>
        <translation>la conexión de datos</translation>
    </message>
    <message>
        <source>the reply to %1</source>
        <translation>la respuesta a %1</translation>
    </message>
    <message numerus="yes">
        <source>The upload to %1 made no progress for %n second(s).</source>
        <translation>
            <numerusform>La subida a %1 no avanzó durante %n s.</numerusform>
            <numerusform>La subida a %1 no avanzó durante %n s.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The FTP server %1 did not answer for %n second(s) (waiting for %2).</source>
        <translation>
            <numerusform>El servidor FTP %1 no respondió durante %n s (esperando %2).</numerusform>
            <numerusform>El servidor FTP %1 no respondió durante %n s (esperando %2).</numerusform>
        </translation>
    </message>
    <message>
        <source>Connection refused for data connection</source>
        <translation>Se rechazó la conexión de datos</translation>
    </message>
</context>
<context>
    <name>QFtpDTP</name>
    <message>
        <source>The data to upload are gone</source>
        <translation>Los datos que se iban a subir ya no existen</translation>
    </message>
    <message>
        <source>The data to upload are not open for reading</source>
        <translation>Los datos que se van a subir no están abiertos para lectura</translation>
    </message>
    <message>
        <source>Reading the data to upload failed: %1</source>
        <translation>No se pudieron leer los datos que se van a subir: %1</translation>
    </message>
    <message>
        <source>TLS on the data connection failed: %1</source>
        <translation>Falló TLS en la conexión de datos: %1</translation>
    </message>
</context>
<context>
    <name>QThread</name>
    <message>
        <source>Failed to allocate a memory.</source>
        <translation>No se pudo reservar memoria.</translation>
    </message>
    <message>
        <source>Failed to rename the file &apos;%1&apos; to &apos;%2&apos;.</source>
        <translation>No se pudo cambiar el nombre del archivo «%1» a «%2».</translation>
    </message>
</context>
<context>
    <name>RecentProjectModel</name>
    <message>
        <source>&lt;i&gt;&lt;b&gt;Select new video...&lt;/b&gt;&lt;/i&gt;</source>
        <translation>&lt;i&gt;&lt;b&gt;Seleccionar un vídeo nuevo...&lt;/b&gt;&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Add video</source>
        <translation>Añadir vídeo</translation>
    </message>
    <message>
        <source>size: %1x%2</source>
        <translation>tamaño: %1x%2</translation>
    </message>
    <message>
        <source>duration: %1</source>
        <translation>duración: %1</translation>
    </message>
    <message>
        <source>bit rate: %1 kb/sec</source>
        <translation>tasa de bits: %1 kb/s</translation>
    </message>
    <message>
        <source>frame rate: %1 fps</source>
        <translation>velocidad de fotogramas: %1 fps</translation>
    </message>
    <message>
        <source>codec: %1</source>
        <translation>códec: %1</translation>
    </message>
</context>
<context>
    <name>SftpClient</name>
    <message>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Cannot find the server %1: %2</source>
        <translation>No se encuentra el servidor %1: %2</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>sin respuesta</translation>
    </message>
    <message>
        <source>Cannot connect to %1 port %2: %3</source>
        <translation>No se puede conectar con %1, puerto %2: %3</translation>
    </message>
    <message>
        <source>Cannot start an SSH session</source>
        <translation>No se puede iniciar una sesión SSH</translation>
    </message>
    <message>
        <source>Cannot open an SSH session with %1</source>
        <translation>No se puede abrir una sesión SSH con %1</translation>
    </message>
    <message>
        <source>Cannot read the host key of %1</source>
        <translation>No se puede leer la clave de host de %1</translation>
    </message>
    <message>
        <source>WARNING: the host key of %1 has changed: it is now %2, not the key recorded in %3. Someone may be listening in, or the server got a new key. Nothing was sent.</source>
        <translation>ADVERTENCIA: la clave de host de %1 ha cambiado: ahora es %2, no la clave registrada en %3. Alguien puede estar escuchando, o el servidor recibió una clave nueva. No se envió nada.</translation>
    </message>
    <message>
        <source>WARNING: the host key of %1 is %2, not the trusted key %3. Someone may be listening in, or the server got a new key. Nothing was sent.</source>
        <translation>ADVERTENCIA: la clave de host de %1 es %2, no la clave de confianza %3. Alguien puede estar escuchando, o el servidor recibió una clave nueva. No se envió nada.</translation>
    </message>
    <message>
        <source>The host key of %1 is not known: %2. Nothing was sent. Trust this key only when the server&apos;s administrator confirms this fingerprint.</source>
        <translation>La clave de host de %1 es desconocida: %2. No se envió nada. Confíe en esta clave solo si el administrador del servidor confirma esta huella.</translation>
    </message>
    <message>
        <source>Login to %1 failed</source>
        <translation>Error al iniciar sesión en %1</translation>
    </message>
    <message>
        <source>Login failed: %1 refused the password of %2.</source>
        <translation>Error al iniciar sesión: %1 rechazó la contraseña de %2.</translation>
    </message>
    <message>
        <source>Login failed: %1 accepted no key of the SSH agent or of %2 for %3, and no password was given.</source>
        <translation>Error al iniciar sesión: %1 no aceptó para %3 ninguna clave del agente SSH ni de %2, y no se indicó contraseña.</translation>
    </message>
    <message>
        <source>Cannot open a channel to %1</source>
        <translation>No se puede abrir un canal con %1</translation>
    </message>
    <message>
        <source>%1 offers no file transfer (SFTP)</source>
        <translation>%1 no ofrece transferencia de archivos (SFTP)</translation>
    </message>
    <message>
        <source>%1 does not speak the file transfer protocol</source>
        <translation>%1 no habla el protocolo de transferencia de archivos</translation>
    </message>
    <message>
        <source>%1 did not answer for %2 second(s)</source>
        <translation>%1 no respondió durante %2 segundo(s)</translation>
    </message>
    <message>
        <source>The connection to %1 broke</source>
        <translation>Se interrumpió la conexión con %1</translation>
    </message>
    <message>
        <source>%1 closed the connection</source>
        <translation>%1 cerró la conexión</translation>
    </message>
    <message>
        <source>%1 took no data for %2 second(s)</source>
        <translation>%1 no aceptó datos durante %2 segundo(s)</translation>
    </message>
    <message>
        <source>%1 sent a damaged answer</source>
        <translation>%1 envió una respuesta dañada</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>No conectado</translation>
    </message>
    <message>
        <source>%1 sent an unexpected answer</source>
        <translation>%1 envió una respuesta inesperada</translation>
    </message>
    <message>
        <source>Cannot look at &apos;%1&apos;</source>
        <translation>No se puede consultar «%1»</translation>
    </message>
    <message>
        <source>Cannot create the folder &apos;%1&apos;</source>
        <translation>No se puede crear la carpeta «%1»</translation>
    </message>
    <message>
        <source>Cannot remove &apos;%1&apos;</source>
        <translation>No se puede eliminar «%1»</translation>
    </message>
    <message>
        <source>Cannot rename &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>No se puede cambiar el nombre de «%1» a «%2»</translation>
    </message>
    <message>
        <source>Cannot create the file &apos;%1&apos;</source>
        <translation>No se puede crear el archivo «%1»</translation>
    </message>
    <message>
        <source>Cannot read the data for &apos;%1&apos;: %2</source>
        <translation>No se pueden leer los datos para «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot write to &apos;%1&apos;</source>
        <translation>No se puede escribir en «%1»</translation>
    </message>
    <message>
        <source>Cannot complete &apos;%1&apos;</source>
        <translation>No se puede completar «%1»</translation>
    </message>
    <message>
        <source>no such file or folder</source>
        <translation>no existe el archivo o la carpeta</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permiso denegado</translation>
    </message>
    <message>
        <source>the server does not support this</source>
        <translation>el servidor no lo admite</translation>
    </message>
    <message>
        <source>the server reports a failure (%1)</source>
        <translation>el servidor informa de un fallo (%1)</translation>
    </message>
</context>
<context>
    <name>SftpFileManager</name>
    <message>
        <source>Storing %1 in the folder %2 failed:
%3</source>
        <translation>Error al guardar %1 en la carpeta %2:
%3</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>&apos;%1&apos; on the server is a file, not a folder</source>
        <translation>«%1» es un archivo en el servidor, no una carpeta</translation>
    </message>
    <message>
        <source>Cannot read the file &apos;%1&apos;: %2</source>
        <translation>No se puede leer el archivo «%1»: %2</translation>
    </message>
    <message>
        <source>The server holds %1 bytes of %2.</source>
        <translation>El servidor tiene %1 de %2 bytes.</translation>
    </message>
</context>
<context>
    <name>VideoFile</name>
    <message>
        <source>The file format is unsupported.</source>
        <translation>El formato del archivo no es compatible.</translation>
    </message>
    <message>
        <source>Unknown error.</source>
        <translation>Error desconocido.</translation>
    </message>
    <message>
        <source>The file does not contain video stream.</source>
        <translation>El archivo no contiene ninguna pista de vídeo.</translation>
    </message>
    <message>
        <source>Video format is unsupported.</source>
        <translation>El formato de vídeo no es compatible.</translation>
    </message>
    <message>
        <source>Failed to allocate a memory.</source>
        <translation>No se pudo reservar memoria.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder, not a video file.</source>
        <translation>«%1» es una carpeta, no un archivo de vídeo.</translation>
    </message>
    <message>
        <source>The file is damaged or incomplete.</source>
        <translation>El archivo está dañado o incompleto.</translation>
    </message>
    <message>
        <source>Failed to open a file &apos;%1&apos;: %2.</source>
        <translation>No se pudo abrir el archivo «%1»: %2.</translation>
    </message>
</context>
<context>
    <name>XmlRecentProjectManager</name>
    <message>
        <source>Project version is unsupported.</source>
        <translation>La versión del proyecto no es compatible.</translation>
    </message>
</context>
</TS>
