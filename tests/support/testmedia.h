// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QStringList>

// Media files made with the real ffmpeg from its generated test sources.
// A file is made once and kept in the build tree, keyed by its ffmpeg
// arguments, so every test of a run (and later runs) shares it.
namespace TestMedia {
// The ffmpeg program the build found.
QString ffmpegProgram();

// Runs ffmpeg with the arguments and a generated output name with the given
// extension; returns the output's path, or an empty string (after a warning
// with ffmpeg's messages) when ffmpeg fails.
QString generate(const QStringList& arguments, const QString& extension);

// The ffprobe program beside it.
QString ffprobeProgram();

// testsrc2 video with a sine tone, H.264 and AAC in MP4.
QString h264Clip(const QSize& size = QSize(320, 240), int seconds = 3);

// The ffmpeg input arguments of a testsrc2 picture at 25 frames per second.
QStringList testPicture(const QSize& size, double seconds);
// The ffmpeg input arguments of a sine tone.
QStringList testTone(double seconds);

// testsrc2 video alone, encoded with the given codec arguments
// ({"-c:v", "libvpx"}) into a file with the given extension ("webm").
QString videoClip(const QStringList& codecArguments, const QString& extension,
                  const QSize& size = QSize(320, 240), double seconds = 3);

// The clip with a display matrix that turns it by the tag of ffmpeg's MP4
// muxer ("rotate", counted counter-clockwise), as phones store upright clips.
QString turnedClip(const QString& clip, int rotateTag);

// The MP4 clip with a display matrix that mirrors it left to right, as front
// cameras store what they film; ffmpeg's muxer cannot write one, so the
// track header's matrix is patched.
QString mirroredClip(const QString& clip);

// 720x576 MPEG-2 with a moving picture at 50 moments a second, two per
// frame, one in each field: what DVDs and broadcasts hold.
QString interlacedClip();

// The clip's first bytes, the given part of them (0 to 1), as a download or
// a copy that broke off leaves it.
QString truncatedClip(const QString& clip, double kept);

// A DVD title of two cells, their VOB files joined as a disc plays them:
// MPEG-2 720x576 at 16:9 with AC-3 sound at 48 kHz, starting at 0.5 s. The
// second cell's time stamps carry on from the first cell's 3.16 s of
// pictures; the first cell's sound runs on for that many seconds more, into
// the second cell's (or, below 0, stops short of it). Where the clock
// restarts, the second cell's time stamps begin at 0.5 s again, as in VOB
// files of different titles joined by hand.
QString dvdTitle(double soundOverrun, bool clockRestarts = false);

// An MP3 song with a 300x300 cover picture, which FFmpeg lists as a video
// stream of one picture.
QString musicWithCover();

// What ffprobe tells about the file's format ("format") and streams
// ("streams"); an empty object when it fails.
QJsonObject probe(const QString& path);
// The first stream of the given type ("video", "audio") in a probe result.
QJsonObject stream(const QJsonObject& probed, const QString& type);

// The decoded picture at the given second of the file; a null image on failure.
QImage frameAt(const QString& path, double seconds);

// One line per decoded frame with its checksum (ffmpeg's framemd5 muxer),
// for comparing the decoded content of two files.
QString frameChecksums(const QString& path);

// The picture the ffmpeg program shows at the time (its first picture at or
// after it, turned upright as ffmpeg does by itself), as 24-bit RGB, after the
// filter when one is given; a null image on failure.
QImage ffmpegFrame(const QString& path, double seconds, const QSize& size,
                   const QString& filter = QString());

// Mean absolute difference of the colour channels, 0 to 255; 255 when the
// sizes differ.
double meanDifference(const QImage& a, const QImage& b);
} // namespace TestMedia
