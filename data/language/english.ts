<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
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
        <translation>The file holds no SubRip captions.</translation>
    </message>
    <message>
        <source>The file holds no WebVTT captions.</source>
        <translation>The file holds no WebVTT captions.</translation>
    </message>
</context>
<context>
    <name>CaptionFinder</name>
    <message>
        <source>These subtitles are pictures; they cannot become text.</source>
        <translation>These subtitles are pictures; they cannot become text.</translation>
    </message>
    <message>
        <source>Subtitles of this kind cannot be read.</source>
        <translation>Subtitles of this kind cannot be read.</translation>
    </message>
</context>
<context>
    <name>CaptionList</name>
    <message>
        <source>Add captions file…</source>
        <translation>Add captions file…</translation>
    </message>
    <message>
        <source>in the video, %1</source>
        <translation>in the video, %1</translation>
    </message>
    <message>
        <source>No captions found with the video.</source>
        <translation>No captions found with the video.</translation>
    </message>
    <message>
        <source>%1, shown first</source>
        <translation>%1, shown first</translation>
    </message>
    <message>
        <source>Add captions file</source>
        <translation>Add captions file</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>Captions</translation>
    </message>
</context>
<context>
    <name>CaptionTrack</name>
    <message>
        <source>Captions</source>
        <translation>Captions</translation>
    </message>
</context>
<context>
    <name>CaptionWriter</name>
    <message>
        <source>Failed to read the captions file &apos;%1&apos;.</source>
        <translation>Failed to read the captions file &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; is too large to hold captions.</source>
        <translation>The file &apos;%1&apos; is too large to hold captions.</translation>
    </message>
    <message>
        <source>Failed to read captions from &apos;%1&apos;: %2</source>
        <translation>Failed to read captions from &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Failed to write the file &apos;%1&apos;.</source>
        <translation>Failed to write the file &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>The encoding of the captions file &apos;%1&apos; is not known for certain: it is read as %2. If its text looks wrong, name its encoding.</source>
        <translation>The encoding of the captions file &apos;%1&apos; is not known for certain: it is read as %2. If its text looks wrong, name its encoding.</translation>
    </message>
</context>
<context>
    <name>Common</name>
    <message>
        <source>Failed to read the file &apos;%1&apos;.</source>
        <translation>Failed to read the file &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; ends inside an atom at offset %2.</source>
        <translation>The file &apos;%1&apos; ends inside an atom at offset %2.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; has an atom of invalid size at offset %2.</source>
        <translation>The file &apos;%1&apos; has an atom of invalid size at offset %2.</translation>
    </message>
    <message>
        <source>Invalid atom size.</source>
        <translation>Invalid atom size.</translation>
    </message>
    <message>
        <source>A chunk offset in the file &apos;%1&apos; is too large to move.</source>
        <translation>A chunk offset in the file &apos;%1&apos; is too large to move.</translation>
    </message>
    <message>
        <source>Failed to write the file &apos;%1&apos;.</source>
        <translation>Failed to write the file &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Failed to create the file &apos;%1&apos;.</source>
        <translation>Failed to create the file &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Failed to open the file &apos;%1&apos;.</source>
        <translation>Failed to open the file &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Compressed MOOV atom does not supported.</source>
        <translation>Compressed MOOV atom does not supported.</translation>
    </message>
</context>
<context>
    <name>ConversionPass</name>
    <message>
        <source>Unknown video format &apos;%1&apos;.</source>
        <translation>Unknown video format &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Failed to convert the video file: %1 (&apos;%2&apos;).</source>
        <translation>Failed to convert the video file: %1 (&apos;%2&apos;).</translation>
    </message>
    <message>
        <source>The converted file &apos;%1&apos; is empty.</source>
        <translation>The converted file &apos;%1&apos; is empty.</translation>
    </message>
    <message>
        <source>The converted file &apos;%1&apos; cannot be read: %2</source>
        <translation>The converted file &apos;%1&apos; cannot be read: %2</translation>
    </message>
    <message>
        <source>The converted file &apos;%1&apos; plays %2 s of the video&apos;s %3 s.</source>
        <translation>The converted file &apos;%1&apos; plays %2 s of the video&apos;s %3 s.</translation>
    </message>
    <message>
        <source>The video changed while it was being converted.</source>
        <translation>The video changed while it was being converted.</translation>
    </message>
    <message>
        <source>The video &apos;%1&apos; was not converted to %2: %3</source>
        <translation>The video &apos;%1&apos; was not converted to %2: %3</translation>
    </message>
    <message>
        <source>Failed to convert the video file &apos;%1&apos;.</source>
        <translation>Failed to convert the video file &apos;%1&apos;.</translation>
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
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>FFmpegEncoder</name>
    <message>
        <source>A required application component is missing(%1).</source>
        <translation>A required application component is missing(%1).</translation>
    </message>
    <message>
        <source>An error occurred when converting the video file(%1,%2).</source>
        <translation>An error occurred when converting the video file(%1,%2).</translation>
    </message>
    <message>
        <source>Failed to convert the video file(%1).</source>
        <translation>Failed to convert the video file(%1).</translation>
    </message>
    <message>
        <source>Failed to convert the video file: %1 (&apos;%2&apos;).</source>
        <translation>Failed to convert the video file: %1 (&apos;%2&apos;).</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Failed for an unknown reason.</source>
        <translation>Failed for an unknown reason.</translation>
    </message>
</context>
<context>
    <name>FtpFileManager</name>
    <message>
        <source>Cancelled</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Failed to read the file &apos;%1&apos;</source>
        <translation>Failed to read the file &apos;%1&apos;</translation>
    </message>
    <message>
        <source>The temporary file could not be removed in time.</source>
        <translation>The temporary file could not be removed in time.</translation>
    </message>
    <message>
        <source>The server %1 does not offer TLS: the password and the files travel unencrypted.</source>
        <translation>The server %1 does not offer TLS: the password and the files travel unencrypted.</translation>
    </message>
    <message>
        <source>The server does not hold the uploaded copy %1:
%2</source>
        <translation>The server does not hold the uploaded copy %1:
%2</translation>
    </message>
    <message>
        <source>The server holds %1 bytes of the %2 bytes of the file.</source>
        <translation>The server holds %1 bytes of the %2 bytes of the file.</translation>
    </message>
    <message>
        <source>Storing %1 in the folder %2 failed:
%3</source>
        <translation>Storing %1 in the folder %2 failed:
%3</translation>
    </message>
</context>
<context>
    <name>FtpManager</name>
    <message>
        <source>New location</source>
        <translation>New location</translation>
    </message>
    <message>
        <source>Connection ok</source>
        <translation>Connection ok</translation>
    </message>
    <message>
        <source>Trust this certificate for this location from now on? Do so only if you know it is your server&apos;s: compare the fingerprint with the one your host gives.</source>
        <translation>Trust this certificate for this location from now on? Do so only if you know it is your server&apos;s: compare the fingerprint with the one your host gives.</translation>
    </message>
    <message>
        <source>Unable to connect to the FTP server</source>
        <translation>Unable to connect to the FTP server</translation>
    </message>
    <message>
        <source>SFTP Server</source>
        <translation>SFTP Server</translation>
    </message>
    <message>
        <source>FTP Server</source>
        <translation>FTP Server</translation>
    </message>
    <message>
        <source>Unable to connect to the SFTP server</source>
        <translation>Unable to connect to the SFTP server</translation>
    </message>
    <message>
        <source>Trust this host key for this location from now on? Do so only if you know it is your server&apos;s: compare the fingerprint with the one your host gives.</source>
        <translation>Trust this host key for this location from now on? Do so only if you know it is your server&apos;s: compare the fingerprint with the one your host gives.</translation>
    </message>
    <message>
        <source>Test SFTP location</source>
        <translation>Test SFTP location</translation>
    </message>
    <message>
        <source>Test FTP location</source>
        <translation>Test FTP location</translation>
    </message>
</context>
<context>
    <name>FtpManagerClass</name>
    <message>
        <source>FTP Location Manager</source>
        <translation>FTP Location Manager</translation>
    </message>
    <message>
        <source>New location</source>
        <translation>New location</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>FTP location</source>
        <translation>FTP location</translation>
    </message>
    <message>
        <source>Location name</source>
        <translation>Location name</translation>
    </message>
    <message>
        <source>FTP Server</source>
        <translation>FTP Server</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Passive mode</source>
        <translation>Passive mode</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Username</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Test FTP location</source>
        <translation>Test FTP location</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Encryption</translation>
    </message>
    <message>
        <source>Require TLS</source>
        <translation>Require TLS</translation>
    </message>
    <message>
        <source>Use TLS when the server offers it</source>
        <translation>Use TLS when the server offers it</translation>
    </message>
    <message>
        <source>Plain FTP (insecure)</source>
        <translation>Plain FTP (insecure)</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Over SFTP a key of your SSH agent or of ~/.ssh is tried first, the password only when the server takes no key. Leave the password empty to log in by key alone.</source>
        <translation>Over SFTP a key of your SSH agent or of ~/.ssh is tried first, the password only when the server takes no key. Leave the password empty to log in by key alone.</translation>
    </message>
</context>
<context>
    <name>HtmlInserter</name>
    <message>
        <source>Insert to page wizard</source>
        <translation>Insert to page wizard</translation>
    </message>
    <message>
        <source>Insert slider to the beginning of the selected element</source>
        <translation>Insert slider to the beginning of the selected element</translation>
    </message>
    <message>
        <source>To Beginning</source>
        <translation>To Beginning</translation>
    </message>
    <message>
        <source>Insert slider to the end of the selected element</source>
        <translation>Insert slider to the end of the selected element</translation>
    </message>
    <message>
        <source>To End</source>
        <translation>To End</translation>
    </message>
    <message>
        <source>Insert slider before the selected element</source>
        <translation>Insert slider before the selected element</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>Insert slider after the selected element</source>
        <translation>Insert slider after the selected element</translation>
    </message>
    <message>
        <source>After</source>
        <translation>After</translation>
    </message>
    <message>
        <source>Delete selected element</source>
        <translation>Delete selected element</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Revert last action</source>
        <translation>Revert last action</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Selection color</source>
        <translation>Selection color</translation>
    </message>
    <message>
        <source>Save changes to page</source>
        <translation>Save changes to page</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Cancel changes</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;color:#666666;text-ident:0.8&quot;&gt;1. Click the page preview to select the place where you want the video to appear.&lt;br/&gt;2. Click &lt;img src=&quot;:/insertbefore.png&quot; height=&quot;16&quot;/&gt; &amp;quot;Before&amp;quot; or &lt;img src=&quot;:/insertafter.png&quot; height=&quot;16&quot;/&gt; &amp;quot;After&amp;quot; to insert the video before or after the
selected element. To insert the video INSIDE the selected element, use &lt;img src=&quot;:/inserttop.png&quot; height=&quot;16&quot;/&gt; &amp;quot;To Beginning&amp;quot; or &lt;img src=&quot;:/insert_bottom.png&quot; height=&quot;16&quot;/&gt; &amp;quot;To End&amp;quot;&lt;br/&gt;3. Click &lt;img src=&quot;:/save_48.png&quot; height=&quot;16&quot;/&gt; &amp;quot;Save&amp;quot; to save the page with your video.&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;color:#666666;text-ident:0.8&quot;&gt;1. Click the page preview to select the place where you want the video to appear.&lt;br/&gt;2. Click &lt;img src=&quot;:/insertbefore.png&quot; height=&quot;16&quot;/&gt; &amp;quot;Before&amp;quot; or &lt;img src=&quot;:/insertafter.png&quot; height=&quot;16&quot;/&gt; &amp;quot;After&amp;quot; to insert the video before or after the
selected element. To insert the video INSIDE the selected element, use &lt;img src=&quot;:/inserttop.png&quot; height=&quot;16&quot;/&gt; &amp;quot;To Beginning&amp;quot; or &lt;img src=&quot;:/insert_bottom.png&quot; height=&quot;16&quot;/&gt; &amp;quot;To End&amp;quot;&lt;br/&gt;3. Click &lt;img src=&quot;:/save_48.png&quot; height=&quot;16&quot;/&gt; &amp;quot;Save&amp;quot; to save the page with your video.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Loading the page</source>
        <translation>Loading the page</translation>
    </message>
    <message>
        <source>Can&apos;t open file %1.</source>
        <translation>Can&apos;t open file %1.</translation>
    </message>
    <message>
        <source>Can&apos;t insert element.</source>
        <translation>Can&apos;t insert element.</translation>
    </message>
    <message>
        <source>Component was not inserted</source>
        <translation>Component was not inserted</translation>
    </message>
    <message>
        <source>Loading the page...</source>
        <translation>Loading the page...</translation>
    </message>
    <message>
        <source>The browser repaired the page&apos;s markup around this element, so its place in the page file is not known for certain. Not available here: %1. Select an element nearby.</source>
        <translation>The browser repaired the page&apos;s markup around this element, so its place in the page file is not known for certain. Not available here: %1. Select an element nearby.</translation>
    </message>
    <message>
        <source>The page has no head element; the lines meant for it were not added.</source>
        <translation>The page has no head element; the lines meant for it were not added.</translation>
    </message>
    <message>
        <source>This page is a frameset: it only divides the window among other pages (%1). Open the page of the frame where the video should go.</source>
        <translation>This page is a frameset: it only divides the window among other pages (%1). Open the page of the frame where the video should go.</translation>
    </message>
    <message>
        <source>A paragraph or a heading holds only text, so the video goes before or after it rather than into it.</source>
        <translation>A paragraph or a heading holds only text, so the video goes before or after it rather than into it.</translation>
    </message>
    <message>
        <source>This element is inside a paragraph or a heading, which holds only text: select the paragraph or the heading to put the video before or after it.</source>
        <translation>This element is inside a paragraph or a heading, which holds only text: select the paragraph or the heading to put the video before or after it.</translation>
    </message>
    <message>
        <source>Page not opened</source>
        <translation>Page not opened</translation>
    </message>
    <message>
        <source>Frameset page</source>
        <translation>Frameset page</translation>
    </message>
    <message>
        <source>Video not inserted</source>
        <translation>Video not inserted</translation>
    </message>
    <message>
        <source>Page without head</source>
        <translation>Page without head</translation>
    </message>
</context>
<context>
    <name>LocalFileManager</name>
    <message>
        <source>Failed to create the directory &apos;%1&apos;</source>
        <translation>Failed to create the directory &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Error writing to the file &apos;%1&apos;</source>
        <translation>Error writing to the file &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Failed to create the file &apos;%1&apos;: %2</source>
        <translation>Failed to create the file &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Failed to read the file &apos;%1&apos;: %2</source>
        <translation>Failed to read the file &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; does not exist.</source>
        <translation>The file &apos;%1&apos; does not exist.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Languages</source>
        <translation>Languages</translation>
    </message>
    <message>
        <source>Letterbox</source>
        <translation>Letterbox</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Crop</translation>
    </message>
    <message>
        <source>Keep ratio</source>
        <translation>Keep ratio</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>A video is being converted. Stop the conversion and quit?</source>
        <translation>A video is being converted. Stop the conversion and quit?</translation>
    </message>
    <message>
        <source>Select a video file to open</source>
        <translation>Select a video file to open</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this video from list?</source>
        <translation>Are you sure you want to remove this video from list?</translation>
    </message>
    <message>
        <source>DVD file</source>
        <translation>DVD file</translation>
    </message>
    <message>
        <source>Flash Video File</source>
        <translation>Flash Video File</translation>
    </message>
    <message>
        <source>MJPEG Video File</source>
        <translation>MJPEG Video File</translation>
    </message>
    <message>
        <source>MPEG Media file</source>
        <translation>MPEG Media file</translation>
    </message>
    <message>
        <source>MPEG4 file</source>
        <translation>MPEG4 file</translation>
    </message>
    <message>
        <source>Matroska Media file</source>
        <translation>Matroska Media file</translation>
    </message>
    <message>
        <source>Ogg Media file</source>
        <translation>Ogg Media file</translation>
    </message>
    <message>
        <source>QuickTime file</source>
        <translation>QuickTime file</translation>
    </message>
    <message>
        <source>Real Media file</source>
        <translation>Real Media file</translation>
    </message>
    <message>
        <source>Video file</source>
        <translation>Video file</translation>
    </message>
    <message>
        <source>WebM video file</source>
        <translation>WebM video file</translation>
    </message>
    <message>
        <source>Windows Media file</source>
        <translation>Windows Media file</translation>
    </message>
    <message>
        <source>YUV Video File</source>
        <translation>YUV Video File</translation>
    </message>
    <message>
        <source>All video files</source>
        <translation>All video files</translation>
    </message>
    <message>
        <source>Failed to open the video file &apos;%1&apos;.</source>
        <translation>Failed to open the video file &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Browse for image file</source>
        <translation>Browse for image file</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>n/a</translation>
    </message>
    <message>
        <source>Are you sure you want to stop the conversion?</source>
        <translation>Are you sure you want to stop the conversion?</translation>
    </message>
    <message>
        <source>Select at least one video format.</source>
        <translation>Select at least one video format.</translation>
    </message>
    <message>
        <source>(left %1)</source>
        <translation>(left %1)</translation>
    </message>
    <message>
        <source>Converting %1</source>
        <translation>Converting %1</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversion finished</translation>
    </message>
    <message>
        <source>%1 is converted.</source>
        <translation>%1 is converted.</translation>
    </message>
    <message>
        <source>Conversion stopped</source>
        <translation>Conversion stopped</translation>
    </message>
    <message>
        <source>The conversion of %1 was stopped.</source>
        <translation>The conversion of %1 was stopped.</translation>
    </message>
    <message>
        <source>Conversion failed</source>
        <translation>Conversion failed</translation>
    </message>
    <message>
        <source>%1 could not be converted.</source>
        <translation>%1 could not be converted.</translation>
    </message>
    <message>
        <source>The captions file &apos;%1&apos; is in the list already.</source>
        <translation>The captions file &apos;%1&apos; is in the list already.</translation>
    </message>
    <message>
        <source>Captions &apos;%1&apos;: %2</source>
        <translation>Captions &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>No current browser plays the chosen formats: add MP4, AV1, VP9 or WebM for today&apos;s browsers.</source>
        <translation>No current browser plays the chosen formats: add MP4, AV1, VP9 or WebM for today&apos;s browsers.</translation>
    </message>
    <message>
        <source>up to %1</source>
        <translation>up to %1</translation>
    </message>
    <message>
        <source>%1 only on devices with a hardware decoder for it</source>
        <translation>%1 only on devices with a hardware decoder for it</translation>
    </message>
    <message>
        <source>The page &apos;%1&apos; is already there, made for another video or by hand. Replace it?</source>
        <translation>The page &apos;%1&apos; is already there, made for another video or by hand. Replace it?</translation>
    </message>
    <message>
        <source>Video %1 of %2: %3</source>
        <translation>Video %1 of %2: %3</translation>
    </message>
    <message>
        <source>Captions file not added</source>
        <translation>Captions file not added</translation>
    </message>
    <message>
        <source>Captions not made</source>
        <translation>Captions not made</translation>
    </message>
    <message>
        <source>Watermark not made</source>
        <translation>Watermark not made</translation>
    </message>
    <message>
        <source>Video not opened</source>
        <translation>Video not opened</translation>
    </message>
    <message>
        <source>Not published</source>
        <translation>Not published</translation>
    </message>
    <message>
        <source>In batch mode the videos cannot be inserted into a page: publish them to a folder or a server, or switch batch mode off.</source>
        <translation>In batch mode the videos cannot be inserted into a page: publish them to a folder or a server, or switch batch mode off.</translation>
    </message>
    <message>
        <source>Page not found</source>
        <translation>Page not found</translation>
    </message>
    <message>
        <source>The page &apos;%1&apos; cannot be found.</source>
        <translation>The page &apos;%1&apos; cannot be found.</translation>
    </message>
    <message>
        <source>Publishing failed</source>
        <translation>Publishing failed</translation>
    </message>
    <message>
        <source>Poster picture not read</source>
        <translation>Poster picture not read</translation>
    </message>
</context>
<context>
    <name>MainWindowClass</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:14pt; color:#3572d4;&quot;&gt;Drag-and-Drop videos here or select one from recent list&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:14pt; color:#3572d4;&quot;&gt;Drag-and-Drop videos here or select one from recent list&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Batch mode list</source>
        <translation>Batch mode list</translation>
    </message>
    <message>
        <source>Back to single video mode</source>
        <translation>Back to single video mode</translation>
    </message>
    <message>
        <source>New video</source>
        <translation>New video</translation>
    </message>
    <message>
        <source>Batch Mode</source>
        <translation>Batch Mode</translation>
    </message>
    <message>
        <source>Select poster image</source>
        <translation>Select poster image</translation>
    </message>
    <message>
        <source>Own image</source>
        <translation>Own image</translation>
    </message>
    <message>
        <source>Use your own image as the poster</source>
        <translation>Use your own image as the poster</translation>
    </message>
    <message>
        <source>Add poster</source>
        <translation>Add poster</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Resize method</source>
        <translation>Resize method</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Watermark</translation>
    </message>
    <message>
        <source>Autoplay</source>
        <translation>Autoplay</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>Compatibility</source>
        <translation>Compatibility</translation>
    </message>
    <message>
        <source>All flash-enabled browsers
(e.g. IE6+,Safari 2+,Firefox 2+)</source>
        <translation>All flash-enabled browsers
(e.g. IE6+,Safari 2+,Firefox 2+)</translation>
    </message>
    <message>
        <source>Browsers support</source>
        <translation>Browsers support</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>Captions</translation>
    </message>
</context>
<context>
    <name>PosterPicture</name>
    <message>
        <source>The picture &apos;%1&apos; cannot be read: %2.</source>
        <translation>The picture &apos;%1&apos; cannot be read: %2.</translation>
    </message>
</context>
<context>
    <name>ProgressDlgClass</name>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ProjectLibrary</name>
    <message>
        <source>The watermark picture &apos;%1&apos; cannot be written.</source>
        <translation>The watermark picture &apos;%1&apos; cannot be written.</translation>
    </message>
</context>
<context>
    <name>PublishDlg</name>
    <message>
        <source>Browse for folder</source>
        <translation>Browse for folder</translation>
    </message>
    <message>
        <source>Browse for HTML file</source>
        <translation>Browse for HTML file</translation>
    </message>
    <message>
        <source>HTML pages</source>
        <translation>HTML pages</translation>
    </message>
</context>
<context>
    <name>PublishDlgClass</name>
    <message>
        <source>Publishing method:</source>
        <translation>Publishing method:</translation>
    </message>
    <message>
        <source>Publish to folder:</source>
        <translation>Publish to folder:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Publish to FTP server</source>
        <translation>Publish to FTP server</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Edit...</translation>
    </message>
    <message>
        <source>FTP Folder</source>
        <translation>FTP Folder</translation>
    </message>
    <message>
        <source>The folder on the server where the page and its video go. Left empty, they go into the server&apos;s top folder.</source>
        <translation>The folder on the server where the page and its video go. Left empty, they go into the server&apos;s top folder.</translation>
    </message>
    <message>
        <source>Index file name</source>
        <translation>Index file name</translation>
    </message>
    <message>
        <source>index.html</source>
        <translation>index.html</translation>
    </message>
    <message>
        <source>Insert to page</source>
        <translation>Insert to page</translation>
    </message>
    <message>
        <source>Open web-page after publishing</source>
        <translation>Open web-page after publishing</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Publish</translation>
    </message>
</context>
<context>
    <name>PublishThread</name>
    <message>
        <source>Generating HTML code</source>
        <translation>Generating HTML code</translation>
    </message>
    <message>
        <source>Copying files</source>
        <translation>Copying files</translation>
    </message>
    <message>
        <source>Failed to read the file &apos;%1&apos;</source>
        <translation>Failed to read the file &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Failed to create a temporary file</source>
        <translation>Failed to create a temporary file</translation>
    </message>
    <message>
        <source>Unknown way of publishing: &apos;%1&apos;</source>
        <translation>Unknown way of publishing: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Failed to write the file &apos;%1&apos;</source>
        <translation>Failed to write the file &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>QFtp</name>
    <message>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>The previous command has not finished</source>
        <translation>The previous command has not finished</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>Refused to send a command with a line break: %1</source>
        <translation>Refused to send a command with a line break: %1</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Aborted</translation>
    </message>
    <message>
        <source>Connection closed by host %1</source>
        <translation>Connection closed by host %1</translation>
    </message>
    <message>
        <source>TLS with host %1 failed: %2</source>
        <translation>TLS with host %1 failed: %2</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>Host %1 not found</translation>
    </message>
    <message>
        <source>Connection refused to host %1</source>
        <translation>Connection refused to host %1</translation>
    </message>
    <message>
        <source>Connection timed out to host %1</source>
        <translation>Connection timed out to host %1</translation>
    </message>
    <message>
        <source>Host %1: %2</source>
        <translation>Host %1: %2</translation>
    </message>
    <message>
        <source>Invalid reply from host %1</source>
        <translation>Invalid reply from host %1</translation>
    </message>
    <message>
        <source>Connected to host %1</source>
        <translation>Connected to host %1</translation>
    </message>
    <message>
        <source>The server %1 does not offer TLS (%2); nothing was sent.</source>
        <translation>The server %1 does not offer TLS (%2); nothing was sent.</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted: %2
Its SHA-256 fingerprint is %3.</source>
        <translation>The certificate of %1 is not trusted: %2
Its SHA-256 fingerprint is %3.</translation>
    </message>
    <message>
        <source>the connection</source>
        <translation>the connection</translation>
    </message>
    <message>
        <source>the TLS handshake</source>
        <translation>the TLS handshake</translation>
    </message>
    <message>
        <source>its greeting</source>
        <translation>its greeting</translation>
    </message>
    <message>
        <source>the data connection</source>
        <translation>the data connection</translation>
    </message>
    <message>
        <source>the reply to %1</source>
        <translation>the reply to %1</translation>
    </message>
    <message numerus="yes">
        <source>The upload to %1 made no progress for %n second(s).</source>
        <translation>
            <numerusform>The upload to %1 made no progress for %n second(s).</numerusform>
            <numerusform>The upload to %1 made no progress for %n second(s).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The FTP server %1 did not answer for %n second(s) (waiting for %2).</source>
        <translation>
            <numerusform>The FTP server %1 did not answer for %n second(s) (waiting for %2).</numerusform>
            <numerusform>The FTP server %1 did not answer for %n second(s) (waiting for %2).</numerusform>
        </translation>
    </message>
    <message>
        <source>Connection refused for data connection</source>
        <translation>Connection refused for data connection</translation>
    </message>
</context>
<context>
    <name>QFtpDTP</name>
    <message>
        <source>The data to upload are gone</source>
        <translation>The data to upload are gone</translation>
    </message>
    <message>
        <source>The data to upload are not open for reading</source>
        <translation>The data to upload are not open for reading</translation>
    </message>
    <message>
        <source>Reading the data to upload failed: %1</source>
        <translation>Reading the data to upload failed: %1</translation>
    </message>
    <message>
        <source>TLS on the data connection failed: %1</source>
        <translation>TLS on the data connection failed: %1</translation>
    </message>
</context>
<context>
    <name>QThread</name>
    <message>
        <source>Failed to allocate a memory.</source>
        <translation>Failed to allocate a memory.</translation>
    </message>
    <message>
        <source>Failed to rename the file &apos;%1&apos; to &apos;%2&apos;.</source>
        <translation>Failed to rename the file &apos;%1&apos; to &apos;%2&apos;.</translation>
    </message>
</context>
<context>
    <name>RecentProjectModel</name>
    <message>
        <source>&lt;i&gt;&lt;b&gt;Select new video...&lt;/b&gt;&lt;/i&gt;</source>
        <translation>&lt;i&gt;&lt;b&gt;Select new video...&lt;/b&gt;&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Add video</source>
        <translation>Add video</translation>
    </message>
    <message>
        <source>size: %1x%2</source>
        <translation>size: %1x%2</translation>
    </message>
    <message>
        <source>duration: %1</source>
        <translation>duration: %1</translation>
    </message>
    <message>
        <source>bit rate: %1 kb/sec</source>
        <translation>bit rate: %1 kb/sec</translation>
    </message>
    <message>
        <source>frame rate: %1 fps</source>
        <translation>frame rate: %1 fps</translation>
    </message>
    <message>
        <source>codec: %1</source>
        <translation>codec: %1</translation>
    </message>
</context>
<context>
    <name>SftpClient</name>
    <message>
        <source>Cancelled</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Cannot find the server %1: %2</source>
        <translation>Cannot find the server %1: %2</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>Cannot connect to %1 port %2: %3</source>
        <translation>Cannot connect to %1 port %2: %3</translation>
    </message>
    <message>
        <source>Cannot start an SSH session</source>
        <translation>Cannot start an SSH session</translation>
    </message>
    <message>
        <source>Cannot open an SSH session with %1</source>
        <translation>Cannot open an SSH session with %1</translation>
    </message>
    <message>
        <source>Cannot read the host key of %1</source>
        <translation>Cannot read the host key of %1</translation>
    </message>
    <message>
        <source>WARNING: the host key of %1 has changed: it is now %2, not the key recorded in %3. Someone may be listening in, or the server got a new key. Nothing was sent.</source>
        <translation>WARNING: the host key of %1 has changed: it is now %2, not the key recorded in %3. Someone may be listening in, or the server got a new key. Nothing was sent.</translation>
    </message>
    <message>
        <source>WARNING: the host key of %1 is %2, not the trusted key %3. Someone may be listening in, or the server got a new key. Nothing was sent.</source>
        <translation>WARNING: the host key of %1 is %2, not the trusted key %3. Someone may be listening in, or the server got a new key. Nothing was sent.</translation>
    </message>
    <message>
        <source>The host key of %1 is not known: %2. Nothing was sent. Trust this key only when the server&apos;s administrator confirms this fingerprint.</source>
        <translation>The host key of %1 is not known: %2. Nothing was sent. Trust this key only when the server&apos;s administrator confirms this fingerprint.</translation>
    </message>
    <message>
        <source>Login to %1 failed</source>
        <translation>Login to %1 failed</translation>
    </message>
    <message>
        <source>Login failed: %1 refused the password of %2.</source>
        <translation>Login failed: %1 refused the password of %2.</translation>
    </message>
    <message>
        <source>Login failed: %1 accepted no key of the SSH agent or of %2 for %3, and no password was given.</source>
        <translation>Login failed: %1 accepted no key of the SSH agent or of %2 for %3, and no password was given.</translation>
    </message>
    <message>
        <source>Cannot open a channel to %1</source>
        <translation>Cannot open a channel to %1</translation>
    </message>
    <message>
        <source>%1 offers no file transfer (SFTP)</source>
        <translation>%1 offers no file transfer (SFTP)</translation>
    </message>
    <message>
        <source>%1 does not speak the file transfer protocol</source>
        <translation>%1 does not speak the file transfer protocol</translation>
    </message>
    <message>
        <source>%1 did not answer for %2 second(s)</source>
        <translation>%1 did not answer for %2 second(s)</translation>
    </message>
    <message>
        <source>The connection to %1 broke</source>
        <translation>The connection to %1 broke</translation>
    </message>
    <message>
        <source>%1 closed the connection</source>
        <translation>%1 closed the connection</translation>
    </message>
    <message>
        <source>%1 took no data for %2 second(s)</source>
        <translation>%1 took no data for %2 second(s)</translation>
    </message>
    <message>
        <source>%1 sent a damaged answer</source>
        <translation>%1 sent a damaged answer</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>%1 sent an unexpected answer</source>
        <translation>%1 sent an unexpected answer</translation>
    </message>
    <message>
        <source>Cannot look at &apos;%1&apos;</source>
        <translation>Cannot look at &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot create the folder &apos;%1&apos;</source>
        <translation>Cannot create the folder &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot remove &apos;%1&apos;</source>
        <translation>Cannot remove &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot rename &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Cannot rename &apos;%1&apos; to &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Cannot create the file &apos;%1&apos;</source>
        <translation>Cannot create the file &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot read the data for &apos;%1&apos;: %2</source>
        <translation>Cannot read the data for &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Cannot write to &apos;%1&apos;</source>
        <translation>Cannot write to &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot complete &apos;%1&apos;</source>
        <translation>Cannot complete &apos;%1&apos;</translation>
    </message>
    <message>
        <source>no such file or folder</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>the server does not support this</source>
        <translation>the server does not support this</translation>
    </message>
    <message>
        <source>the server reports a failure (%1)</source>
        <translation>the server reports a failure (%1)</translation>
    </message>
</context>
<context>
    <name>SftpFileManager</name>
    <message>
        <source>Storing %1 in the folder %2 failed:
%3</source>
        <translation>Storing %1 in the folder %2 failed:
%3</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>&apos;%1&apos; on the server is a file, not a folder</source>
        <translation>&apos;%1&apos; on the server is a file, not a folder</translation>
    </message>
    <message>
        <source>Cannot read the file &apos;%1&apos;: %2</source>
        <translation>Cannot read the file &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>The server holds %1 bytes of %2.</source>
        <translation>The server holds %1 bytes of %2.</translation>
    </message>
</context>
<context>
    <name>VideoFile</name>
    <message>
        <source>The file format is unsupported.</source>
        <translation>The file format is unsupported.</translation>
    </message>
    <message>
        <source>Unknown error.</source>
        <translation>Unknown error.</translation>
    </message>
    <message>
        <source>The file does not contain video stream.</source>
        <translation>The file does not contain video stream.</translation>
    </message>
    <message>
        <source>Video format is unsupported.</source>
        <translation>Video format is unsupported.</translation>
    </message>
    <message>
        <source>Failed to allocate a memory.</source>
        <translation>Failed to allocate a memory.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder, not a video file.</source>
        <translation>&apos;%1&apos; is a folder, not a video file.</translation>
    </message>
    <message>
        <source>The file is damaged or incomplete.</source>
        <translation>The file is damaged or incomplete.</translation>
    </message>
    <message>
        <source>Failed to open a file &apos;%1&apos;: %2.</source>
        <translation>Failed to open a file &apos;%1&apos;: %2.</translation>
    </message>
</context>
<context>
    <name>XmlRecentProjectManager</name>
    <message>
        <source>Project version is unsupported.</source>
        <translation>Project version is unsupported.</translation>
    </message>
</context>
</TS>
