#include "runtime/failure.h"

QString Failure::user_message() const {
    switch (kind_) {
    case Kind::not_a_number:
        if (field_.isEmpty())
            return QStringLiteral("„%1“ ist keine Zahl.").arg(text_);
        return QStringLiteral("„%1“ in „%2“ ist keine Zahl.").arg(text_, field_);
    case Kind::overflow:
        if (field_.isEmpty())
            return QStringLiteral("Das Ergebnis ist zu groß, um es darzustellen.");
        return QStringLiteral("Das Ergebnis mit „%1“ ist zu groß, um es darzustellen.").arg(field_);
    }
    return {};
}
