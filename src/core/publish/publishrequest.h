// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QSize>
#include <QString>
#include <QVariant>

struct FtpLocation;

// How a published page shows its video.
struct PageOptions
{
    QSize size;
    bool controls = true;
    bool autoplay = false;
    bool loop = false;
    // The Flash fallback, for browsers without the video element.
    bool flash = true;
};

// One publish of one converted video, as the window and the command line both
// ask for it; the publish job takes it (see PublishThread).
struct PublishRequest
{
    // What a project keeps of its last publish (under "PublishParameters"):
    // where it goes ("PublishType", "PublishPath", "PublishIndex",
    // "PublishHtml", "PublishPreview", the FTP keys and, for a video of a
    // batch, "PublishBatchIndex" and "PublishBatchCount") and the page
    // options.
    QVariantMap settings;
    // The source video: the published media are named after it.
    QString source;
    QString title;
    // The poster picture (JPEG); empty for none.
    QString poster;
    // The converted file of each published format, by the format's key.
    QMap<QString, QString> media;
    // The WebVTT files that go with the video (publishedCaptions(),
    // cachedCaptions()); empty for none.
    QVariantList captions;

    void setPageOptions(const PageOptions& options);
    // Publishing into a local folder.
    void setFolder(const QString& folder);

    // The publish job's parameter map.
    QVariantMap parameters() const;
};

// Points publish settings at a folder of an FTP location's server: the
// address with the enciphered password, the encryption and the certificate
// trusted for it. Without a location the settings keep no server.
void setFtpDestination(QVariantMap& settings, const QString& folder, const FtpLocation* location);
