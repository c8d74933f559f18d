#pragma once

#include <QString>

namespace tavro_desktopclient {

// Overwrites a text that held a secret before it is replaced or dropped, so
// the characters do not linger in freed memory. Only storage the text owns
// alone is overwritten: a copy shared with a caller is the caller's to wipe.
inline void wipeText(QString& text) {
    if (!text.isEmpty() && !text.isDetached()) text = QString();
    if (!text.isEmpty()) {
        QChar* const characters = text.data();
        volatile ushort* cell = reinterpret_cast<volatile ushort*>(characters);
        for (qsizetype i = 0; i < text.size(); ++i) cell[i] = 0;
    }
    text.clear();
}

} // namespace tavro_desktopclient
