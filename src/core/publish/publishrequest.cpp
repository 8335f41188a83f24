// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/publishrequest.h"

#include "project/projectsettings.h"
#include "publish/ftplocation.h"

void PublishRequest::setPageOptions(const PageOptions& options)
{
    // Overwrites page keys already in the settings, so a request built from stored settings takes
    // the new options.
    settings.insert(VIDEO_SIZE, options.size);
    settings.insert(VIDEO_CONTROLS, options.controls);
    settings.insert(VIDEO_AUTOPLAY, options.autoplay);
    settings.insert(VIDEO_LOOP, options.loop);
    settings.insert(VIDEO_FLASH, options.flash);
}

void PublishRequest::setFolder(const QString& folder)
{
    // Only the type and the path change; any FTP keys already in the settings stay.
    settings.insert(PUBLISH_TYPE, PUBLISH_TYPE_LOCAL);
    settings.insert(PUBLISH_PATH, folder);
}

QVariantMap PublishRequest::parameters() const
{
    // Starts from the stored settings, so a field set below overrides a settings key of the same
    // name.
    QVariantMap parameters = settings;
    parameters.insert(VIDEO_SOURCE, source);
    parameters.insert(VIDEO_TITLE, title);
    // An empty poster or caption list adds no key, so the job sees none rather than an empty
    // value.
    if (!poster.isEmpty())
        parameters.insert(VIDEO_POSTER_PATH, poster);
    // A format missing from media adds no key, which the job reads as not published.
    for (auto file = media.cbegin(); file != media.cend(); ++file)
        parameters.insert(file.key(), file.value());
    if (!captions.isEmpty())
        parameters.insert(VIDEO_CAPTIONS, captions);
    return parameters;
}

void setFtpDestination(QVariantMap& settings, const QString& folder, const FtpLocation* location)
{
    settings.insert(PUBLISH_TYPE, PUBLISH_TYPE_FTP);
    settings.insert(PUBLISH_PATH, folder);
    // Without a location, the server, encryption and certificate keys are removed, so no server
    // from an earlier publish is left behind.
    if (!location) {
        settings.remove(PUBLISH_FTP_SERVER);
        settings.remove(PUBLISH_FTP_ENCRYPTION);
        settings.remove(PUBLISH_FTP_TRUSTED_CERTIFICATE);
        return;
    }
    settings.insert(PUBLISH_FTP_SERVER, location->url);
    settings.insert(PUBLISH_FTP_ENCRYPTION, FtpEncryptionName::toText(location->encryption));
    settings.insert(PUBLISH_FTP_TRUSTED_CERTIFICATE, location->trustedCertificate);
}
