<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en_US">
<context>
    <name>AboutDlg</name>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
</context>
<context>
    <name>CaptionCues</name>
    <message>
        <source>The file holds no SubRip captions.</source>
        <translation>Файл не содержит субтитров SubRip.</translation>
    </message>
    <message>
        <source>The file holds no WebVTT captions.</source>
        <translation>Файл не содержит субтитров WebVTT.</translation>
    </message>
</context>
<context>
    <name>CaptionFinder</name>
    <message>
        <source>These subtitles are pictures; they cannot become text.</source>
        <translation>Эти субтитры — изображения; их нельзя превратить в текст.</translation>
    </message>
    <message>
        <source>Subtitles of this kind cannot be read.</source>
        <translation>Субтитры этого типа прочитать нельзя.</translation>
    </message>
</context>
<context>
    <name>CaptionList</name>
    <message>
        <source>Add captions file…</source>
        <translation>Добавить файл субтитров…</translation>
    </message>
    <message>
        <source>in the video, %1</source>
        <translation>в видео, %1</translation>
    </message>
    <message>
        <source>No captions found with the video.</source>
        <translation>Субтитры к видео не найдены.</translation>
    </message>
    <message>
        <source>%1, shown first</source>
        <translation>%1, показываются первыми</translation>
    </message>
    <message>
        <source>Add captions file</source>
        <translation>Добавить файл субтитров</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>Субтитры</translation>
    </message>
</context>
<context>
    <name>CaptionTrack</name>
    <message>
        <source>Captions</source>
        <translation>Субтитры</translation>
    </message>
</context>
<context>
    <name>CaptionWriter</name>
    <message>
        <source>Failed to read the captions file &apos;%1&apos;.</source>
        <translation>Не удалось прочитать файл субтитров «%1».</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; is too large to hold captions.</source>
        <translation>Файл «%1» слишком велик, чтобы содержать субтитры.</translation>
    </message>
    <message>
        <source>Failed to read captions from &apos;%1&apos;: %2</source>
        <translation>Не удалось прочитать субтитры из «%1»: %2</translation>
    </message>
    <message>
        <source>Failed to write the file &apos;%1&apos;.</source>
        <translation>Не удалось записать файл «%1».</translation>
    </message>
    <message>
        <source>The encoding of the captions file &apos;%1&apos; is not known for certain: it is read as %2. If its text looks wrong, name its encoding.</source>
        <translation>Кодировка файла субтитров «%1» точно не известна: он читается как %2. Если текст выглядит неверно, укажите его кодировку.</translation>
    </message>
</context>
<context>
    <name>Common</name>
    <message>
        <source>Failed to read the file &apos;%1&apos;.</source>
        <translation>Не удалось прочитать файл «%1».</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; ends inside an atom at offset %2.</source>
        <translation>Файл «%1» обрывается внутри атома на смещении %2.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; has an atom of invalid size at offset %2.</source>
        <translation>В файле «%1» на смещении %2 находится атом недопустимого размера.</translation>
    </message>
    <message>
        <source>Invalid atom size.</source>
        <translation>Недопустимый размер атома.</translation>
    </message>
    <message>
        <source>A chunk offset in the file &apos;%1&apos; is too large to move.</source>
        <translation>Смещение блока в файле «%1» слишком велико для переноса.</translation>
    </message>
    <message>
        <source>Failed to write the file &apos;%1&apos;.</source>
        <translation>Не удалось записать файл «%1».</translation>
    </message>
    <message>
        <source>Failed to create the file &apos;%1&apos;.</source>
        <translation>Не удалось создать файл «%1».</translation>
    </message>
    <message>
        <source>Failed to open the file &apos;%1&apos;.</source>
        <translation>Не удалось открыть файл «%1».</translation>
    </message>
    <message>
        <source>Compressed MOOV atom does not supported.</source>
        <translation>Сжатый атом MOOV не поддерживается.</translation>
    </message>
</context>
<context>
    <name>ConversionPass</name>
    <message>
        <source>Unknown video format &apos;%1&apos;.</source>
        <translation>Неизвестный формат видео «%1».</translation>
    </message>
    <message>
        <source>Failed to convert the video file: %1 (&apos;%2&apos;).</source>
        <translation>Не удалось конвертировать видеофайл: %1 («%2»).</translation>
    </message>
    <message>
        <source>The converted file &apos;%1&apos; is empty.</source>
        <translation>Конвертированный файл «%1» пуст.</translation>
    </message>
    <message>
        <source>The converted file &apos;%1&apos; cannot be read: %2</source>
        <translation>Не удаётся прочитать конвертированный файл «%1»: %2</translation>
    </message>
    <message>
        <source>The converted file &apos;%1&apos; plays %2 s of the video&apos;s %3 s.</source>
        <translation>Конвертированный файл «%1» длится %2 с из %3 с видео.</translation>
    </message>
    <message>
        <source>The video changed while it was being converted.</source>
        <translation>Видео изменилось во время конвертации.</translation>
    </message>
    <message>
        <source>The video &apos;%1&apos; was not converted to %2: %3</source>
        <translation>Видео &apos;%1&apos; не преобразовано в %2: %3</translation>
    </message>
    <message>
        <source>Failed to convert the video file &apos;%1&apos;.</source>
        <translation>Не удалось преобразовать видеофайл «%1».</translation>
    </message>
</context>
<context>
    <name>ErrorWindowDlg</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>FFmpegEncoder</name>
    <message>
        <source>A required application component is missing(%1).</source>
        <translation>Отсутствует необходимый компонент программы (%1).</translation>
    </message>
    <message>
        <source>An error occurred when converting the video file(%1,%2).</source>
        <translation>При конвертации видеофайла произошла ошибка (%1,%2).</translation>
    </message>
    <message>
        <source>Failed to convert the video file(%1).</source>
        <translation>Не удалось конвертировать видеофайл (%1).</translation>
    </message>
    <message>
        <source>Failed to convert the video file: %1 (&apos;%2&apos;).</source>
        <translation>Не удалось конвертировать видеофайл: %1 («%2»).</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Failed for an unknown reason.</source>
        <translation>Сбой по неизвестной причине.</translation>
    </message>
</context>
<context>
    <name>FtpFileManager</name>
    <message>
        <source>Cancelled</source>
        <translation>Отменено</translation>
    </message>
    <message>
        <source>Failed to read the file &apos;%1&apos;</source>
        <translation>Не удалось прочитать файл «%1»</translation>
    </message>
    <message>
        <source>The temporary file could not be removed in time.</source>
        <translation>Не удалось вовремя удалить временный файл.</translation>
    </message>
    <message>
        <source>The server %1 does not offer TLS: the password and the files travel unencrypted.</source>
        <translation>Сервер %1 не поддерживает TLS: пароль и файлы передаются без шифрования.</translation>
    </message>
    <message>
        <source>The server does not hold the uploaded copy %1:
%2</source>
        <translation>На сервере нет загруженной копии %1:
%2</translation>
    </message>
    <message>
        <source>The server holds %1 bytes of the %2 bytes of the file.</source>
        <translation>На сервере %1 байт из %2 байт файла.</translation>
    </message>
    <message>
        <source>Storing %1 in the folder %2 failed:
%3</source>
        <translation>Не удалось сохранить %1 в папке %2:
%3</translation>
    </message>
</context>
<context>
    <name>FtpManager</name>
    <message>
        <source>New location</source>
        <translation>Новое подключение</translation>
    </message>
    <message>
        <source>Connection ok</source>
        <translation>Соединение установлено</translation>
    </message>
    <message>
        <source>Trust this certificate for this location from now on? Do so only if you know it is your server&apos;s: compare the fingerprint with the one your host gives.</source>
        <translation>Доверять этому сертификату для этого подключения и впредь? Делайте это, только если уверены, что он принадлежит вашему серверу: сравните отпечаток с тем, который сообщает ваш хостинг.</translation>
    </message>
    <message>
        <source>Unable to connect to the FTP server</source>
        <translation>Не удаётся подключиться к FTP-серверу</translation>
    </message>
    <message>
        <source>SFTP Server</source>
        <translation>SFTP-сервер</translation>
    </message>
    <message>
        <source>FTP Server</source>
        <translation>FTP-сервер</translation>
    </message>
    <message>
        <source>Unable to connect to the SFTP server</source>
        <translation>Не удаётся подключиться к SFTP-серверу</translation>
    </message>
    <message>
        <source>Trust this host key for this location from now on? Do so only if you know it is your server&apos;s: compare the fingerprint with the one your host gives.</source>
        <translation>Доверять этому ключу хоста для этого расположения? Делайте это, только если знаете, что это ключ вашего сервера: сравните отпечаток с тем, который сообщает ваш хостинг.</translation>
    </message>
    <message>
        <source>Test SFTP location</source>
        <translation>Проверить SFTP-подключение</translation>
    </message>
    <message>
        <source>Test FTP location</source>
        <translation>Проверить FTP-подключение</translation>
    </message>
</context>
<context>
    <name>FtpManagerClass</name>
    <message>
        <source>FTP Location Manager</source>
        <translation>FTP-подключения</translation>
    </message>
    <message>
        <source>New location</source>
        <translation>Новое подключение</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>FTP location</source>
        <translation>FTP-подключение</translation>
    </message>
    <message>
        <source>Location name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>FTP Server</source>
        <translation>FTP-сервер</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Passive mode</source>
        <translation>Пассивный режим</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Test FTP location</source>
        <translation>Проверить подключение</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Шифрование</translation>
    </message>
    <message>
        <source>Require TLS</source>
        <translation>Только через TLS</translation>
    </message>
    <message>
        <source>Use TLS when the server offers it</source>
        <translation>Использовать TLS, если сервер его поддерживает</translation>
    </message>
    <message>
        <source>Plain FTP (insecure)</source>
        <translation>Обычный FTP (небезопасно)</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Протокол</translation>
    </message>
    <message>
        <source>Over SFTP a key of your SSH agent or of ~/.ssh is tried first, the password only when the server takes no key. Leave the password empty to log in by key alone.</source>
        <translation>По SFTP сначала пробуется ключ вашего SSH-агента или из ~/.ssh, а пароль — только если сервер не принял ни одного ключа. Оставьте пароль пустым, чтобы входить только по ключу.</translation>
    </message>
</context>
<context>
    <name>HtmlInserter</name>
    <message>
        <source>Insert to page wizard</source>
        <translation>Мастер вставки в страницу</translation>
    </message>
    <message>
        <source>Insert slider to the beginning of the selected element</source>
        <translation>Вставить видео в начало выбранного элемента</translation>
    </message>
    <message>
        <source>To Beginning</source>
        <translation>В начало</translation>
    </message>
    <message>
        <source>Insert slider to the end of the selected element</source>
        <translation>Вставить видео в конец выбранного элемента</translation>
    </message>
    <message>
        <source>To End</source>
        <translation>В конец</translation>
    </message>
    <message>
        <source>Insert slider before the selected element</source>
        <translation>Вставить видео перед выбранным элементом</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Перед</translation>
    </message>
    <message>
        <source>Insert slider after the selected element</source>
        <translation>Вставить видео после выбранного элемента</translation>
    </message>
    <message>
        <source>After</source>
        <translation>После</translation>
    </message>
    <message>
        <source>Delete selected element</source>
        <translation>Удалить выбранный элемент</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Revert last action</source>
        <translation>Отменить последнее действие</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Selection color</source>
        <translation>Цвет выделения</translation>
    </message>
    <message>
        <source>Save changes to page</source>
        <translation>Сохранить изменения в странице</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Отменить изменения</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;color:#666666;text-ident:0.8&quot;&gt;1. Click the page preview to select the place where you want the video to appear.&lt;br/&gt;2. Click &lt;img src=&quot;:/insertbefore.png&quot; height=&quot;16&quot;/&gt; &amp;quot;Before&amp;quot; or &lt;img src=&quot;:/insertafter.png&quot; height=&quot;16&quot;/&gt; &amp;quot;After&amp;quot; to insert the video before or after the
selected element. To insert the video INSIDE the selected element, use &lt;img src=&quot;:/inserttop.png&quot; height=&quot;16&quot;/&gt; &amp;quot;To Beginning&amp;quot; or &lt;img src=&quot;:/insert_bottom.png&quot; height=&quot;16&quot;/&gt; &amp;quot;To End&amp;quot;&lt;br/&gt;3. Click &lt;img src=&quot;:/save_48.png&quot; height=&quot;16&quot;/&gt; &amp;quot;Save&amp;quot; to save the page with your video.&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;color:#666666;text-ident:0.8&quot;&gt;1. Щёлкните в предварительном просмотре страницы, чтобы выбрать место, где должно появиться видео.&lt;br/&gt;2. Нажмите &lt;img src=&quot;:/insertbefore.png&quot; height=&quot;16&quot;/&gt; «Перед» или &lt;img src=&quot;:/insertafter.png&quot; height=&quot;16&quot;/&gt; «После», чтобы вставить видео перед выбранным
элементом или после него. Чтобы вставить видео ВНУТРЬ выбранного элемента, нажмите &lt;img src=&quot;:/inserttop.png&quot; height=&quot;16&quot;/&gt; «В начало» или &lt;img src=&quot;:/insert_bottom.png&quot; height=&quot;16&quot;/&gt; «В конец».&lt;br/&gt;3. Нажмите &lt;img src=&quot;:/save_48.png&quot; height=&quot;16&quot;/&gt; «Сохранить», чтобы сохранить страницу с вашим видео.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Loading the page</source>
        <translation>Загрузка страницы</translation>
    </message>
    <message>
        <source>Can&apos;t open file %1.</source>
        <translation>Не удаётся открыть файл %1.</translation>
    </message>
    <message>
        <source>Can&apos;t insert element.</source>
        <translation>Не удаётся вставить элемент.</translation>
    </message>
    <message>
        <source>Component was not inserted</source>
        <translation>Видео не было вставлено</translation>
    </message>
    <message>
        <source>Loading the page...</source>
        <translation>Загрузка страницы...</translation>
    </message>
    <message>
        <source>The browser repaired the page&apos;s markup around this element, so its place in the page file is not known for certain. Not available here: %1. Select an element nearby.</source>
        <translation>Браузер исправил разметку страницы вокруг этого элемента, поэтому его место в файле страницы точно неизвестно. Здесь недоступно: %1. Выберите соседний элемент.</translation>
    </message>
    <message>
        <source>The page has no head element; the lines meant for it were not added.</source>
        <translation>На странице нет элемента head; предназначенные для него строки не добавлены.</translation>
    </message>
    <message>
        <source>This page is a frameset: it only divides the window among other pages (%1). Open the page of the frame where the video should go.</source>
        <translation>Эта страница — набор фреймов: она лишь делит окно между другими страницами (%1). Откройте страницу того фрейма, куда должно попасть видео.</translation>
    </message>
    <message>
        <source>A paragraph or a heading holds only text, so the video goes before or after it rather than into it.</source>
        <translation>Абзац или заголовок содержит только текст, поэтому видео ставится перед ним или после него, а не внутрь.</translation>
    </message>
    <message>
        <source>This element is inside a paragraph or a heading, which holds only text: select the paragraph or the heading to put the video before or after it.</source>
        <translation>Этот элемент находится внутри абзаца или заголовка, которые содержат только текст: выберите абзац или заголовок, чтобы поставить видео перед ним или после него.</translation>
    </message>
    <message>
        <source>Page not opened</source>
        <translation>Страница не открыта</translation>
    </message>
    <message>
        <source>Frameset page</source>
        <translation>Страница с фреймами</translation>
    </message>
    <message>
        <source>Video not inserted</source>
        <translation>Видео не вставлено</translation>
    </message>
    <message>
        <source>Page without head</source>
        <translation>Страница без элемента head</translation>
    </message>
</context>
<context>
    <name>LocalFileManager</name>
    <message>
        <source>Failed to create the directory &apos;%1&apos;</source>
        <translation>Не удалось создать папку «%1»</translation>
    </message>
    <message>
        <source>Error writing to the file &apos;%1&apos;</source>
        <translation>Ошибка записи в файл «%1»</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Отменено</translation>
    </message>
    <message>
        <source>Failed to create the file &apos;%1&apos;: %2</source>
        <translation>Не удалось создать файл &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Failed to read the file &apos;%1&apos;: %2</source>
        <translation>Не удалось прочитать файл &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; does not exist.</source>
        <translation>Файл &apos;%1&apos; не существует.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Languages</source>
        <translation>Языки</translation>
    </message>
    <message>
        <source>Letterbox</source>
        <translation>С полосами</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Обрезать</translation>
    </message>
    <message>
        <source>Keep ratio</source>
        <translation>Сохранить пропорции</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>A video is being converted. Stop the conversion and quit?</source>
        <translation>Идёт конвертация видео. Остановить конвертацию и выйти?</translation>
    </message>
    <message>
        <source>Select a video file to open</source>
        <translation>Выберите видеофайл</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this video from list?</source>
        <translation>Удалить это видео из списка?</translation>
    </message>
    <message>
        <source>DVD file</source>
        <translation>Файл DVD</translation>
    </message>
    <message>
        <source>Flash Video File</source>
        <translation>Видеофайл Flash</translation>
    </message>
    <message>
        <source>MJPEG Video File</source>
        <translation>Видеофайл MJPEG</translation>
    </message>
    <message>
        <source>MPEG Media file</source>
        <translation>Медиафайл MPEG</translation>
    </message>
    <message>
        <source>MPEG4 file</source>
        <translation>Файл MPEG4</translation>
    </message>
    <message>
        <source>Matroska Media file</source>
        <translation>Медиафайл Matroska</translation>
    </message>
    <message>
        <source>Ogg Media file</source>
        <translation>Медиафайл Ogg</translation>
    </message>
    <message>
        <source>QuickTime file</source>
        <translation>Файл QuickTime</translation>
    </message>
    <message>
        <source>Real Media file</source>
        <translation>Файл RealMedia</translation>
    </message>
    <message>
        <source>Video file</source>
        <translation>Видеофайл</translation>
    </message>
    <message>
        <source>WebM video file</source>
        <translation>Видеофайл WebM</translation>
    </message>
    <message>
        <source>Windows Media file</source>
        <translation>Файл Windows Media</translation>
    </message>
    <message>
        <source>YUV Video File</source>
        <translation>Видеофайл YUV</translation>
    </message>
    <message>
        <source>All video files</source>
        <translation>Все видеофайлы</translation>
    </message>
    <message>
        <source>Failed to open the video file &apos;%1&apos;.</source>
        <translation>Не удалось открыть видеофайл «%1».</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Исходный</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Свой</translation>
    </message>
    <message>
        <source>Browse for image file</source>
        <translation>Выберите файл изображения</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Изображения</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>н/д</translation>
    </message>
    <message>
        <source>Are you sure you want to stop the conversion?</source>
        <translation>Прервать конвертацию?</translation>
    </message>
    <message>
        <source>Select at least one video format.</source>
        <translation>Выберите хотя бы один формат видео.</translation>
    </message>
    <message>
        <source>(left %1)</source>
        <translation>(осталось %1)</translation>
    </message>
    <message>
        <source>Converting %1</source>
        <translation>Конвертация %1</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Конвертация завершена</translation>
    </message>
    <message>
        <source>%1 is converted.</source>
        <translation>%1: конвертация завершена.</translation>
    </message>
    <message>
        <source>Conversion stopped</source>
        <translation>Конвертация остановлена</translation>
    </message>
    <message>
        <source>The conversion of %1 was stopped.</source>
        <translation>Конвертация %1 остановлена.</translation>
    </message>
    <message>
        <source>Conversion failed</source>
        <translation>Ошибка конвертации</translation>
    </message>
    <message>
        <source>%1 could not be converted.</source>
        <translation>Не удалось конвертировать %1.</translation>
    </message>
    <message>
        <source>The captions file &apos;%1&apos; is in the list already.</source>
        <translation>Файл субтитров «%1» уже есть в списке.</translation>
    </message>
    <message>
        <source>Captions &apos;%1&apos;: %2</source>
        <translation>Субтитры «%1»: %2</translation>
    </message>
    <message>
        <source>No current browser plays the chosen formats: add MP4, AV1, VP9 or WebM for today&apos;s browsers.</source>
        <translation>Ни один современный браузер не воспроизводит выбранные форматы: добавьте MP4, AV1, VP9 или WebM для современных браузеров.</translation>
    </message>
    <message>
        <source>up to %1</source>
        <translation>до %1</translation>
    </message>
    <message>
        <source>%1 only on devices with a hardware decoder for it</source>
        <translation>%1 только на устройствах с аппаратным декодером</translation>
    </message>
    <message>
        <source>The page &apos;%1&apos; is already there, made for another video or by hand. Replace it?</source>
        <translation>Страница «%1» уже есть: она сделана для другого видео или вручную. Заменить её?</translation>
    </message>
    <message>
        <source>Video %1 of %2: %3</source>
        <translation>Видео %1 из %2: %3</translation>
    </message>
    <message>
        <source>Captions file not added</source>
        <translation>Файл субтитров не добавлен</translation>
    </message>
    <message>
        <source>Captions not made</source>
        <translation>Субтитры не созданы</translation>
    </message>
    <message>
        <source>Watermark not made</source>
        <translation>Водяной знак не создан</translation>
    </message>
    <message>
        <source>Video not opened</source>
        <translation>Видео не открыто</translation>
    </message>
    <message>
        <source>Not published</source>
        <translation>Не опубликовано</translation>
    </message>
    <message>
        <source>In batch mode the videos cannot be inserted into a page: publish them to a folder or a server, or switch batch mode off.</source>
        <translation>В пакетном режиме видео нельзя вставить в страницу: опубликуйте их в папку или на сервер либо выключите пакетный режим.</translation>
    </message>
    <message>
        <source>Page not found</source>
        <translation>Страница не найдена</translation>
    </message>
    <message>
        <source>The page &apos;%1&apos; cannot be found.</source>
        <translation>Страница &apos;%1&apos; не найдена.</translation>
    </message>
    <message>
        <source>Publishing failed</source>
        <translation>Ошибка публикации</translation>
    </message>
    <message>
        <source>Poster picture not read</source>
        <translation>Изображение постера не прочитано</translation>
    </message>
</context>
<context>
    <name>MainWindowClass</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:14pt; color:#3572d4;&quot;&gt;Drag-and-Drop videos here or select one from recent list&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:14pt; color:#3572d4;&quot;&gt;Перетащите видео сюда или выберите из списка недавних&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Batch mode list</source>
        <translation>Пакетный список</translation>
    </message>
    <message>
        <source>Back to single video mode</source>
        <translation>Вернуться к режиму одного видео</translation>
    </message>
    <message>
        <source>New video</source>
        <translation>Новое видео</translation>
    </message>
    <message>
        <source>Batch Mode</source>
        <translation>Пакетный режим</translation>
    </message>
    <message>
        <source>Select poster image</source>
        <translation>Выбрать изображение постера</translation>
    </message>
    <message>
        <source>Own image</source>
        <translation>Своё изображение</translation>
    </message>
    <message>
        <source>Use your own image as the poster</source>
        <translation>Использовать своё изображение как постер</translation>
    </message>
    <message>
        <source>Add poster</source>
        <translation>Добавить постер</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Resize method</source>
        <translation>Масштабирование</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Качество</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Низкое</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Высокое</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Водяной знак</translation>
    </message>
    <message>
        <source>Autoplay</source>
        <translation>Автозапуск</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Повтор</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Элементы управления</translation>
    </message>
    <message>
        <source>Compatibility</source>
        <translation>Совместимость</translation>
    </message>
    <message>
        <source>All flash-enabled browsers
(e.g. IE6+,Safari 2+,Firefox 2+)</source>
        <translation>Все браузеры с поддержкой Flash
(например, IE6+, Safari 2+, Firefox 2+)</translation>
    </message>
    <message>
        <source>Browsers support</source>
        <translation>Поддержка браузерами</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>Субтитры</translation>
    </message>
</context>
<context>
    <name>PosterPicture</name>
    <message>
        <source>The picture &apos;%1&apos; cannot be read: %2.</source>
        <translation>Не удаётся прочитать изображение &apos;%1&apos;: %2.</translation>
    </message>
</context>
<context>
    <name>ProgressDlgClass</name>
    <message>
        <source>Progress</source>
        <translation>Ход выполнения</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>ProjectLibrary</name>
    <message>
        <source>The watermark picture &apos;%1&apos; cannot be written.</source>
        <translation>Не удаётся записать изображение водяного знака &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>PublishDlg</name>
    <message>
        <source>Browse for folder</source>
        <translation>Выберите папку</translation>
    </message>
    <message>
        <source>Browse for HTML file</source>
        <translation>Выберите HTML-файл</translation>
    </message>
    <message>
        <source>HTML pages</source>
        <translation>HTML-страницы</translation>
    </message>
</context>
<context>
    <name>PublishDlgClass</name>
    <message>
        <source>Publishing method:</source>
        <translation>Способ публикации:</translation>
    </message>
    <message>
        <source>Publish to folder:</source>
        <translation>Опубликовать в папку:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Обзор...</translation>
    </message>
    <message>
        <source>Publish to FTP server</source>
        <translation>Опубликовать на FTP-сервер</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Изменить...</translation>
    </message>
    <message>
        <source>FTP Folder</source>
        <translation>Папка на FTP</translation>
    </message>
    <message>
        <source>The folder on the server where the page and its video go. Left empty, they go into the server&apos;s top folder.</source>
        <translation>Папка на сервере, куда попадут страница и её видео. Если поле пустое, они попадут в корневую папку сервера.</translation>
    </message>
    <message>
        <source>Index file name</source>
        <translation>Имя файла страницы</translation>
    </message>
    <message>
        <source>index.html</source>
        <translation>index.html</translation>
    </message>
    <message>
        <source>Insert to page</source>
        <translation>Вставить в страницу</translation>
    </message>
    <message>
        <source>Open web-page after publishing</source>
        <translation>Открыть веб-страницу после публикации</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Опубликовать</translation>
    </message>
</context>
<context>
    <name>PublishThread</name>
    <message>
        <source>Generating HTML code</source>
        <translation>Создание HTML-кода</translation>
    </message>
    <message>
        <source>Copying files</source>
        <translation>Копирование файлов</translation>
    </message>
    <message>
        <source>Failed to read the file &apos;%1&apos;</source>
        <translation>Не удалось прочитать файл «%1»</translation>
    </message>
    <message>
        <source>Failed to create a temporary file</source>
        <translation>Не удалось создать временный файл</translation>
    </message>
    <message>
        <source>Unknown way of publishing: &apos;%1&apos;</source>
        <translation>Неизвестный способ публикации: «%1»</translation>
    </message>
    <message>
        <source>Failed to write the file &apos;%1&apos;</source>
        <translation>Не удалось записать файл «%1»</translation>
    </message>
</context>
<context>
    <name>QFtp</name>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>The previous command has not finished</source>
        <translation>Предыдущая команда ещё не завершена</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Нет соединения</translation>
    </message>
    <message>
        <source>Refused to send a command with a line break: %1</source>
        <translation>Команда с переводом строки не отправлена: %1</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Прервано</translation>
    </message>
    <message>
        <source>Connection closed by host %1</source>
        <translation>Хост %1 закрыл соединение</translation>
    </message>
    <message>
        <source>TLS with host %1 failed: %2</source>
        <translation>Ошибка TLS с хостом %1: %2</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>Хост %1 не найден</translation>
    </message>
    <message>
        <source>Connection refused to host %1</source>
        <translation>Хост %1 отклонил соединение</translation>
    </message>
    <message>
        <source>Connection timed out to host %1</source>
        <translation>Истекло время ожидания соединения с хостом %1</translation>
    </message>
    <message>
        <source>Host %1: %2</source>
        <translation>Хост %1: %2</translation>
    </message>
    <message>
        <source>Invalid reply from host %1</source>
        <translation>Недопустимый ответ от хоста %1</translation>
    </message>
    <message>
        <source>Connected to host %1</source>
        <translation>Соединение с хостом %1 установлено</translation>
    </message>
    <message>
        <source>The server %1 does not offer TLS (%2); nothing was sent.</source>
        <translation>Сервер %1 не поддерживает TLS (%2); ничего не отправлено.</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted: %2
Its SHA-256 fingerprint is %3.</source>
        <translation>Сертификат %1 не является доверенным: %2
Его отпечаток SHA-256: %3.</translation>
    </message>
    <message>
        <source>the connection</source>
        <translation>соединение</translation>
    </message>
    <message>
        <source>the TLS handshake</source>
        <translation>согласование TLS</translation>
    </message>
    <message>
        <source>its greeting</source>
        <translation>приветствие сервера</translation>
    </message>
    <message>
        <source>the data connection</source>
        <translation>соединение для данных</translation>
    </message>
    <message>
        <source>the reply to %1</source>
        <translation>ответ на %1</translation>
    </message>
    <message numerus="yes">
        <source>The upload to %1 made no progress for %n second(s).</source>
        <translation>
            <numerusform>Загрузка на %1 не продвигалась %n с.</numerusform>
            <numerusform>Загрузка на %1 не продвигалась %n с.</numerusform>
            <numerusform>Загрузка на %1 не продвигалась %n с.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The FTP server %1 did not answer for %n second(s) (waiting for %2).</source>
        <translation>
            <numerusform>FTP-сервер %1 не отвечал %n с (ожидание: %2).</numerusform>
            <numerusform>FTP-сервер %1 не отвечал %n с (ожидание: %2).</numerusform>
            <numerusform>FTP-сервер %1 не отвечал %n с (ожидание: %2).</numerusform>
        </translation>
    </message>
    <message>
        <source>Connection refused for data connection</source>
        <translation>Соединение для данных отклонено</translation>
    </message>
</context>
<context>
    <name>QFtpDTP</name>
    <message>
        <source>The data to upload are gone</source>
        <translation>Данные для загрузки больше не существуют</translation>
    </message>
    <message>
        <source>The data to upload are not open for reading</source>
        <translation>Данные для загрузки не открыты для чтения</translation>
    </message>
    <message>
        <source>Reading the data to upload failed: %1</source>
        <translation>Не удалось прочитать данные для загрузки: %1</translation>
    </message>
    <message>
        <source>TLS on the data connection failed: %1</source>
        <translation>Ошибка TLS в соединении для данных: %1</translation>
    </message>
</context>
<context>
    <name>QThread</name>
    <message>
        <source>Failed to allocate a memory.</source>
        <translation>Не удалось выделить память.</translation>
    </message>
    <message>
        <source>Failed to rename the file &apos;%1&apos; to &apos;%2&apos;.</source>
        <translation>Не удалось переименовать файл «%1» в «%2».</translation>
    </message>
</context>
<context>
    <name>RecentProjectModel</name>
    <message>
        <source>&lt;i&gt;&lt;b&gt;Select new video...&lt;/b&gt;&lt;/i&gt;</source>
        <translation>&lt;i&gt;&lt;b&gt;Выбрать новое видео...&lt;/b&gt;&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Add video</source>
        <translation>Добавить видео</translation>
    </message>
    <message>
        <source>size: %1x%2</source>
        <translation>размер: %1x%2</translation>
    </message>
    <message>
        <source>duration: %1</source>
        <translation>длительность: %1</translation>
    </message>
    <message>
        <source>bit rate: %1 kb/sec</source>
        <translation>битрейт: %1 кбит/с</translation>
    </message>
    <message>
        <source>frame rate: %1 fps</source>
        <translation>частота кадров: %1 к/с</translation>
    </message>
    <message>
        <source>codec: %1</source>
        <translation>кодек: %1</translation>
    </message>
</context>
<context>
    <name>SftpClient</name>
    <message>
        <source>Cancelled</source>
        <translation>Отменено</translation>
    </message>
    <message>
        <source>Cannot find the server %1: %2</source>
        <translation>Сервер %1 не найден: %2</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>нет ответа</translation>
    </message>
    <message>
        <source>Cannot connect to %1 port %2: %3</source>
        <translation>Не удаётся подключиться к %1, порт %2: %3</translation>
    </message>
    <message>
        <source>Cannot start an SSH session</source>
        <translation>Не удаётся начать сеанс SSH</translation>
    </message>
    <message>
        <source>Cannot open an SSH session with %1</source>
        <translation>Не удаётся открыть сеанс SSH с %1</translation>
    </message>
    <message>
        <source>Cannot read the host key of %1</source>
        <translation>Не удаётся прочитать ключ хоста %1</translation>
    </message>
    <message>
        <source>WARNING: the host key of %1 has changed: it is now %2, not the key recorded in %3. Someone may be listening in, or the server got a new key. Nothing was sent.</source>
        <translation>ВНИМАНИЕ: ключ хоста %1 изменился: теперь это %2, а не ключ, записанный в %3. Возможно, кто-то подслушивает, или сервер получил новый ключ. Ничего не отправлено.</translation>
    </message>
    <message>
        <source>WARNING: the host key of %1 is %2, not the trusted key %3. Someone may be listening in, or the server got a new key. Nothing was sent.</source>
        <translation>ВНИМАНИЕ: ключ хоста %1 — %2, а не доверенный ключ %3. Возможно, кто-то подслушивает, или сервер получил новый ключ. Ничего не отправлено.</translation>
    </message>
    <message>
        <source>The host key of %1 is not known: %2. Nothing was sent. Trust this key only when the server&apos;s administrator confirms this fingerprint.</source>
        <translation>Ключ хоста %1 неизвестен: %2. Ничего не отправлено. Доверяйте этому ключу, только если администратор сервера подтвердит этот отпечаток.</translation>
    </message>
    <message>
        <source>Login to %1 failed</source>
        <translation>Не удалось войти на %1</translation>
    </message>
    <message>
        <source>Login failed: %1 refused the password of %2.</source>
        <translation>Не удалось войти: %1 отклонил пароль пользователя %2.</translation>
    </message>
    <message>
        <source>Login failed: %1 accepted no key of the SSH agent or of %2 for %3, and no password was given.</source>
        <translation>Не удалось войти: %1 не принял для %3 ни одного ключа агента SSH или из %2, а пароль не указан.</translation>
    </message>
    <message>
        <source>Cannot open a channel to %1</source>
        <translation>Не удаётся открыть канал к %1</translation>
    </message>
    <message>
        <source>%1 offers no file transfer (SFTP)</source>
        <translation>%1 не предоставляет передачу файлов (SFTP)</translation>
    </message>
    <message>
        <source>%1 does not speak the file transfer protocol</source>
        <translation>%1 не поддерживает протокол передачи файлов</translation>
    </message>
    <message>
        <source>%1 did not answer for %2 second(s)</source>
        <translation>%1 не отвечал %2 с</translation>
    </message>
    <message>
        <source>The connection to %1 broke</source>
        <translation>Соединение с %1 прервано</translation>
    </message>
    <message>
        <source>%1 closed the connection</source>
        <translation>%1 закрыл соединение</translation>
    </message>
    <message>
        <source>%1 took no data for %2 second(s)</source>
        <translation>%1 не принимал данные %2 с</translation>
    </message>
    <message>
        <source>%1 sent a damaged answer</source>
        <translation>%1 прислал повреждённый ответ</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Нет соединения</translation>
    </message>
    <message>
        <source>%1 sent an unexpected answer</source>
        <translation>%1 прислал неожиданный ответ</translation>
    </message>
    <message>
        <source>Cannot look at &apos;%1&apos;</source>
        <translation>Не удаётся проверить «%1»</translation>
    </message>
    <message>
        <source>Cannot create the folder &apos;%1&apos;</source>
        <translation>Не удаётся создать папку «%1»</translation>
    </message>
    <message>
        <source>Cannot remove &apos;%1&apos;</source>
        <translation>Не удаётся удалить «%1»</translation>
    </message>
    <message>
        <source>Cannot rename &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Не удаётся переименовать «%1» в «%2»</translation>
    </message>
    <message>
        <source>Cannot create the file &apos;%1&apos;</source>
        <translation>Не удаётся создать файл «%1»</translation>
    </message>
    <message>
        <source>Cannot read the data for &apos;%1&apos;: %2</source>
        <translation>Не удаётся прочитать данные для «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot write to &apos;%1&apos;</source>
        <translation>Не удаётся записать в «%1»</translation>
    </message>
    <message>
        <source>Cannot complete &apos;%1&apos;</source>
        <translation>Не удаётся завершить «%1»</translation>
    </message>
    <message>
        <source>no such file or folder</source>
        <translation>нет такого файла или папки</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>доступ запрещён</translation>
    </message>
    <message>
        <source>the server does not support this</source>
        <translation>сервер этого не поддерживает</translation>
    </message>
    <message>
        <source>the server reports a failure (%1)</source>
        <translation>сервер сообщает об ошибке (%1)</translation>
    </message>
</context>
<context>
    <name>SftpFileManager</name>
    <message>
        <source>Storing %1 in the folder %2 failed:
%3</source>
        <translation>Не удалось сохранить %1 в папке %2:
%3</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Отменено</translation>
    </message>
    <message>
        <source>&apos;%1&apos; on the server is a file, not a folder</source>
        <translation>«%1» на сервере — файл, а не папка</translation>
    </message>
    <message>
        <source>Cannot read the file &apos;%1&apos;: %2</source>
        <translation>Не удаётся прочитать файл «%1»: %2</translation>
    </message>
    <message>
        <source>The server holds %1 bytes of %2.</source>
        <translation>На сервере %1 байт из %2.</translation>
    </message>
</context>
<context>
    <name>VideoFile</name>
    <message>
        <source>The file format is unsupported.</source>
        <translation>Формат файла не поддерживается.</translation>
    </message>
    <message>
        <source>Unknown error.</source>
        <translation>Неизвестная ошибка.</translation>
    </message>
    <message>
        <source>The file does not contain video stream.</source>
        <translation>Файл не содержит видеопотока.</translation>
    </message>
    <message>
        <source>Video format is unsupported.</source>
        <translation>Формат видео не поддерживается.</translation>
    </message>
    <message>
        <source>Failed to allocate a memory.</source>
        <translation>Не удалось выделить память.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder, not a video file.</source>
        <translation>«%1» — это папка, а не видеофайл.</translation>
    </message>
    <message>
        <source>The file is damaged or incomplete.</source>
        <translation>Файл повреждён или неполон.</translation>
    </message>
    <message>
        <source>Failed to open a file &apos;%1&apos;: %2.</source>
        <translation>Не удалось открыть файл «%1»: %2.</translation>
    </message>
</context>
<context>
    <name>XmlRecentProjectManager</name>
    <message>
        <source>Project version is unsupported.</source>
        <translation>Версия проекта не поддерживается.</translation>
    </message>
</context>
</TS>
