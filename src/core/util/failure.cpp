#include "util/failure.h"

Failure::Failure(const QString& text)
    : m_text(text.trimmed().isEmpty() ? tr("Failed for an unknown reason.") : text)
{ }
