// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/projectsettings.h"

const QString VIDEO_TITLE = QStringLiteral("VideoTitle");
const QString VIDEO_PREVIEW = QStringLiteral("VideoPrevew");
// takePreview uses the CustomPoster path only when this flag is true and the path is not empty.
const QString VIDEO_USE_CUSTOM_POSTER = QStringLiteral("UseCustomPoster");
const QString VIDEO_CUSTOM_POSTER = QStringLiteral("CustomPoster");
// Booleans; a new project starts with autoplay, controls and the fallback on and loop off.
const QString VIDEO_AUTOPLAY = QStringLiteral("AutoPlay");
const QString VIDEO_LOOP = QStringLiteral("Loop");
const QString VIDEO_CONTROLS = QStringLiteral("Controls");
const QString VIDEO_FLASH = QStringLiteral("Flash");
// Holds a string list of format names, WebM and Mpeg4 in a new project.
const QString VIDEO_FORMATS = QStringLiteral("VideoFormats");
// Holds a nested map whose keys come from VideoEncoderParameters, not from this list.
const QString VIDEO_ENCODING_PARAMETERS = QStringLiteral("VideoEncodingParameters");
// VIDEO_SIZE to VIDEO_CODEC are refreshed from the video's information each time the library opens
// the project.
const QString VIDEO_SIZE = QStringLiteral("VideoSize");
const QString VIDEO_DURATION = QStringLiteral("VideoDuration");
const QString VIDEO_BITRATE = QStringLiteral("VideoBitrate");
const QString VIDEO_FRAMERATE = QStringLiteral("VideoFramerate");
const QString VIDEO_CODEC = QStringLiteral("VideoCodec");
// Written together by saveFileVersion and compared by isProjectOutdated; size and time are also
// read by FileVersion.
const QString FILE_SIZE = QStringLiteral("FileSize");
const QString FILE_LAST_MODIFIED = QStringLiteral("FileLastModified");
const QString FILE_FINGERPRINT = QStringLiteral("FileFingerprint");
const QString PUBLISH_PARAMETERS = QStringLiteral("PublishParameters");
const QString VIDEO_CAPTIONS_LEFT_OUT = QStringLiteral("CaptionsLeftOut");
const QString VIDEO_CAPTION_FILES = QStringLiteral("CaptionFiles");
// Texts and constant names differ: VIDEO_MPEG4_FORMAT is "Mpeg4" and VIDEO_LOW_MPEG4_FORMAT
// "LowMpeg", so values are compared through the constants.
const QString VIDEO_WEBM_FORMAT = QStringLiteral("WebM");
const QString VIDEO_MPEG4_FORMAT = QStringLiteral("Mpeg4");
const QString VIDEO_THEORA_FORMAT = QStringLiteral("Theora");
const QString VIDEO_LOW_MPEG4_FORMAT = QStringLiteral("LowMpeg");
const QString VIDEO_AV1_FORMAT = QStringLiteral("AV1");
const QString VIDEO_VP9_FORMAT = QStringLiteral("VP9");
const QString PUBLISH_TYPE = QStringLiteral("PublishType");
const QString PUBLISH_TYPE_LOCAL = QStringLiteral("Local");
const QString PUBLISH_TYPE_FTP = QStringLiteral("Ftp");
const QString PUBLISH_TYPE_HTML = QStringLiteral("HTML");
const QString PUBLISH_PATH = QStringLiteral("PublishPath");
const QString PUBLISH_INDEX_FILE = QStringLiteral("PublishIndex");
const QString PUBLISH_HTML = QStringLiteral("PublishHtml");
const QString PUBLISH_FTP_SERVER = QStringLiteral("FtpServer");
const QString PUBLISH_FTP_ENCRYPTION = QStringLiteral("FtpEncryption");
const QString PUBLISH_FTP_TRUSTED_CERTIFICATE = QStringLiteral("FtpTrustedCertificate");
const QString PUBLISH_PREVIEW = QStringLiteral("PublishPreview");
const QString PUBLISH_BATCH_COUNT = QStringLiteral("PublishBatchCount");
const QString PUBLISH_BATCH_INDEX = QStringLiteral("PublishBatchIndex");
const QString VIDEO_SOURCE = QStringLiteral("VideoSource");
const QString VIDEO_POSTER_PATH = QStringLiteral("PosterPath");
const QString PUBLISH_NEXT_VIDEO = QStringLiteral("PublishNextVideo");
const QString PUBLISH_PREV_VIDEO = QStringLiteral("PublishPrevVideo");
const QString VIDEO_CAPTIONS = QStringLiteral("Captions");

namespace CaptionParameters {
// The namespace keeps these short names apart from others such as the global FILE type of the C
// library, so they are written qualified.
const QString FILE = QStringLiteral("File");
const QString LANGUAGE = QStringLiteral("Language");
const QString LABEL = QStringLiteral("Label");
const QString DEFAULT = QStringLiteral("Default");
const QString URI = QStringLiteral("Uri");
} // namespace CaptionParameters
