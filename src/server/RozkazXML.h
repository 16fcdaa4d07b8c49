#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// One request of the fleet protocol as text: CR LF before every line, the session line, the
// command line, one "<TAG>value</TAG>" line per parameter, or whole blocks of record lines.
//
// The protocol has no escaping and the server finds tags by searching the text, so a value could
// change what the request says: a line break would end the line, a closing tag would end the
// value early, and a tag of this request inside a value would be found in its place. The builder
// refuses such values (the request is then not sent and the caller reports a clear error) instead
// of passing them on.
class TRozkazXML
{
public:
    // A request with the session line first (every command but the login carries it).
    TRozkazXML(QByteArrayView command, QByteArrayView sessionId);
    // A request without a session line (the login builds its own lines).
    explicit TRozkazXML(QByteArrayView command);

    TRozkazXML &dodaj(QByteArrayView tag, QByteArrayView value);
    TRozkazXML &dodaj(QByteArrayView tag, const QString &value); // cp1250
    TRozkazXML &dodaj(QByteArrayView tag, qint64 value);
    TRozkazXML &dodaj(QByteArrayView tag, int value) { return dodaj(tag, qint64(value)); }
    // A date-time as yymmddhhnnss; a value of 0 or less travels as an empty text.
    TRozkazXML &dodajDate(QByteArrayView tag, TDateTime value);
    // An optional parameter: left out as a whole line when the value is empty.
    TRozkazXML &dodajJesli(QByteArrayView tag, QByteArrayView value);
    // Record lines appended as they are (tables and areas build them from their own fields).
    TRozkazXML &dodajLinie(QByteArrayView line);
    TRozkazXML &dodajBlok(const QList<QByteArray> &lines);

    // True while every value was acceptable; the first refused value is named in blad().
    bool ok() const { return m_error.isEmpty(); }
    QString blad() const { return m_error; }
    QByteArray polecenie() const { return m_command; }

    // The request text; empty when a value was refused.
    QByteArray tekst() const;

private:
    void refuse(QByteArrayView tag, const char *why) const;

    QByteArray m_command;
    QByteArray m_text;
    QList<QByteArray> m_tags;   // every tag of a parameter line (and IDSESJI, ROZKAZ)
    QList<std::pair<QByteArray, QByteArray>> m_values; // checked against every tag at the end
    mutable QString m_error;
};

namespace velmo {
// True when the value can stand in a one-line parameter without changing the request: no line
// break and no opening or closing tag of any of the given names.
bool protocolValueIsSafe(QByteArrayView value, const QList<QByteArray> &tags);
} // namespace velmo
