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
            <source>Ftp location</source>
            <translation>Ftp location</translation>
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
            <source>&lt;p style="color:#666666;text-ident:0.8"&gt;1. Click the page preview to select the place where you want the video to appear.&lt;br/&gt;2. Click &lt;img src=":/insertbefore.png" height="16"/&gt; &amp;quot;Before&amp;quot; or &lt;img src=":/insertafter.png" height="16"/&gt; &amp;quot;After&amp;quot; to insert the video before or after the
selected element. To insert the video INSIDE the selected element, use &lt;img src=":/inserttop.png" height="16"/&gt; &amp;quot;To Beginning&amp;quot; or &lt;img src=":/insert_bottom.png" height="16"/&gt; &amp;quot;To End&amp;quot;&lt;br/&gt;3. Click &lt;img src=":/save_48.png" height="16"/&gt; &amp;quot;Save&amp;quot; to save the page with your video.&lt;/p&gt;</source>
            <translation>&lt;p style="color:#666666;text-ident:0.8"&gt;1. Click the page preview to select the place where you want the video to appear.&lt;br/&gt;2. Click &lt;img src=":/insertbefore.png" height="16"/&gt; &amp;quot;Before&amp;quot; or &lt;img src=":/insertafter.png" height="16"/&gt; &amp;quot;After&amp;quot; to insert the video before or after the
selected element. To insert the video INSIDE the selected element, use &lt;img src=":/inserttop.png" height="16"/&gt; &amp;quot;To Beginning&amp;quot; or &lt;img src=":/insert_bottom.png" height="16"/&gt; &amp;quot;To End&amp;quot;&lt;br/&gt;3. Click &lt;img src=":/save_48.png" height="16"/&gt; &amp;quot;Save&amp;quot; to save the page with your video.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>Del</source>
            <translation>Del</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Can't open file %1.</source>
            <translation>Can't open file %1.</translation>
        </message>
        <message>
            <source>Can't insert element.</source>
            <translation>Can't insert element.</translation>
        </message>
        <message>
            <source>Component was not inserted</source>
            <translation>Component was not inserted</translation>
        </message>
    </context>
    <context>
        <name>LocalFileManager</name>
        <message>
            <source>Failed to create the directory '%1'</source>
            <translation>Failed to create the directory '%1'</translation>
        </message>
        <message>
            <source>Failed to create the file '%1'</source>
            <translation>Failed to create the file '%1'</translation>
        </message>
        <message>
            <source>Error writing to the file '%1'</source>
            <translation>Error writing to the file '%1'</translation>
        </message>
        <message>
            <source>The file '%1' is not exist</source>
            <translation>The file '%1' is not exist</translation>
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
            <source>A video conversion in progress! Stop the conversion and exit?</source>
            <translation>A video conversion in progress! Stop the conversion and exit?</translation>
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
            <source>Failed to open the video file: '%1'</source>
            <translation>Failed to open the video file: '%1'</translation>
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
    </context>
    <context>
        <name>MainWindowClass</name>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-size:14pt; color:#3572d4;"&gt;Drag-and-Drop videos here or select one from recent list&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-size:14pt; color:#3572d4;"&gt;Drag-and-Drop videos here or select one from recent list&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
            <source>Images</source>
            <translation>Images</translation>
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
            <source>Write the name of the folder where your gallery will be situated on the server. Notice that you should specify this field, otherwise your gallery will be uploaded into root folder of your server!</source>
            <translation>Write the name of the folder where your gallery will be situated on the server. Notice that you should specify this field, otherwise your gallery will be uploaded into root folder of your server!</translation>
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
            <source>Failed to read the file '%1'</source>
            <translation>Failed to read the file '%1'</translation>
        </message>
        <message>
            <source>Failed to create a temporary file</source>
            <translation>Failed to create a temporary file</translation>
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
    </context>
    <context>
        <name>QThread</name>
        <message>
            <source>Failed to allocate a memory.</source>
            <translation>Failed to allocate a memory.</translation>
        </message>
        <message>
            <source>Failed to rename the file '%1' to '%2'.</source>
            <translation>Failed to rename the file '%1' to '%2'.</translation>
        </message>
    </context>
    <context>
        <name>RecentProjectModel</name>
        <message>
            <source>&lt;i&gt;&lt;b&gt;Select new video...&lt;/b&gt;&lt;/i&gt;</source>
            <translation>&lt;i&gt;&lt;b&gt;Select new video...&lt;/b&gt;&lt;/i&gt;</translation>
        </message>
    </context>
    <context>
        <name>VideoFile</name>
        <message>
            <source>The file format is unsupported.</source>
            <translation>The file format is unsupported.</translation>
        </message>
        <message>
            <source>Failed to open a file '%1'.</source>
            <translation>Failed to open a file '%1'.</translation>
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
    </context>
    <context>
        <name>XmlRecentProjectManager</name>
        <message>
            <source>Project version is unsupported.</source>
            <translation>Project version is unsupported.</translation>
        </message>
    </context>
</TS>
