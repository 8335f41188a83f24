// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/captiontrack.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QImage;
class QLocale;
class QTemporaryFile;
class VideoCache;

// The rules that lead one video from the main window to a publish job: which
// converted files go, the poster at the output size, the number of the video
// block on its page and the page shown afterwards.

// Stands for the number of the video block in the addresses of a block made
// before its page is known: the page insertion wizard puts in the number it
// gives the block.
extern const QString SUFFIX_PLACEHOLDER;

// The number of the video block on its page: the video's place in a batch,
// else 0. A project published last in a batch keeps that number.
int publishBlockNumber(const QMap<QString, QVariant>& parameters);
// What follows the media folder's name for the block: nothing for block 0.
QString mediaFolderSuffix(int blockNumber);

// The converted file of each format (settings keys such as "WebM") in the
// cache, looked up with the encoder parameters and each format's extension.
// A format the cache has no entry for, or an unknown one, is left out; an
// entry whose file has gone or changed is named all the same.
QMap<QString, QString> convertedFiles(const VideoCache& cache,
                                      const QMap<QString, QVariant>& encodingParameters,
                                      const QStringList& formats);

// The captions of a publish (VIDEO_CAPTIONS): each track with its WebVTT
// file (files in the order of the tracks), the one at defaultTrack shown
// first (none when it is -1).
QVariantList publishedCaptions(const QVector<CaptionTrack>& tracks, const QStringList& files,
                               int defaultTrack);

// The WebVTT files of the caption tracks in the cache, made for a video of
// the given length in milliseconds, for the publish map: a track without a
// file there is left out, and of those left the one in the user's language,
// else the first, is shown first.
QVariantList cachedCaptions(const VideoCache& cache, const QVector<CaptionTrack>& tracks,
                            qint64 videoLength, const QLocale& user);

// Writes the preview as a JPEG at the encoder parameters' target size, fitted
// by their resize method, into the open file. False when there is no
// picture or it cannot be written.
bool writePoster(const QImage& preview, const QMap<QString, QVariant>& encodingParameters,
                 QTemporaryFile& file);

// The name every published file of a video starts with, before the
// extension of what it holds: the source's file name without its extension
// and without the mark a format's extension puts before its container's
// ("clip.av1.mp4" and "clip.vp9.webm" give "clip"), so that the low
// resolution MP4 of an AV1 source is no "clip.av1.mp4". Spaces become "_";
// "video" when nothing else is left.
QString publishedMediaName(const QString& source);

// The how-to page that goes with a page: "index.html" gives
// "index-howto.html".
QString howtoPageName(const QString& page);
// The folder a publish writes into, with "/" between its parts and at its
// end: the publish folder, the folder of the page that is edited, or a
// folder of an FTP server, from its root.
QString publishFolder(const QMap<QString, QVariant>& parameters);

// The page name proposed for a video published for the first time: its title
// made into a file name ("Beach day at Lake Garda" gives
// "beach-day-at-lake-garda.html"), else the video's file name made into one;
// empty when neither holds a letter or a digit.
QString proposedPageName(const QString& title, const QString& video);
// The page a video's block is on: the page name numbered as its media folder
// is, "index.html" giving "index.html", "index1.html", "index2.html" ...
QString numberedPageName(const QString& page, int blockNumber);
// Where a publish to a folder or an FTP server writes its page: the place
// (empty for this computer, else the server as "ftp://user@host:port"), and
// the page's path there. Empty for an insertion into a page.
struct PageDestination
{
    QString place;
    QString path;
    bool isEmpty() const { return path.isEmpty(); }
    bool operator==(const PageDestination& other) const
    {
        return place == other.place && path == other.path;
    }
};
PageDestination pageDestination(const QMap<QString, QVariant>& parameters);

// The page to show after a successful publish: the how-to page of a publish
// to a folder, the edited page of an insertion, and nothing after an upload.
QString pageToOpen(const QMap<QString, QVariant>& parameters);
