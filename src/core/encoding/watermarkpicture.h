#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Both sides of the watermark picture are multiples of this, which the
// encoders' scalers and block-based codecs handle without smearing the text.
extern const QSize WatermarkSizeAligment;

// The watermark text in dark grey on white, centred on a picture a little
// wider than the text; the filter chain draws it onto the video.
QImage renderWatermark(const QString& text);
