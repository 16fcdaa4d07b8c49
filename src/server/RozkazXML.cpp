#include "server/RozkazXML.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"

namespace {

bool containsTag(QByteArrayView value, QByteArrayView tag)
{
    // "<TAG>" or "</TAG>" anywhere in the value
    qsizetype from = 0;
    while (true) {
        const qsizetype lt = value.indexOf('<', from);
        if (lt < 0)
            return false;
        qsizetype p = lt + 1;
        if (p < value.size() && value[p] == '/')
            ++p;
        if (value.size() - p >= tag.size() + 1 && value.sliced(p, tag.size()) == tag
            && value[p + tag.size()] == '>')
            return true;
        from = lt + 1;
    }
}

} // namespace

bool velmo::protocolValueIsSafe(QByteArrayView value, const QList<QByteArray> &tags)
{
    if (value.contains('\r') || value.contains('\n'))
        return false;
    for (const QByteArray &t : tags)
        if (containsTag(value, t))
            return false;
    return true;
}

TRozkazXML::TRozkazXML(QByteArrayView command, QByteArrayView sessionId)
    : m_command(command.toByteArray())
{
    m_tags = {QByteArrayLiteral("IDSESJI"), QByteArrayLiteral("ROZKAZ")};
    m_values.append({QByteArrayLiteral("IDSESJI"), sessionId.toByteArray()});
    m_values.append({QByteArrayLiteral("ROZKAZ"), m_command});
    ObslXML::DodajLinie(m_text, ObslXML::LiniaZnacznika(0, "IDSESJI", sessionId));
    ObslXML::DodajLinie(m_text, ObslXML::LiniaZnacznika(0, "ROZKAZ", m_command));
}

TRozkazXML::TRozkazXML(QByteArrayView command)
    : m_command(command.toByteArray())
{
    m_tags = {QByteArrayLiteral("ROZKAZ")};
    m_values.append({QByteArrayLiteral("ROZKAZ"), m_command});
    ObslXML::DodajLinie(m_text, ObslXML::LiniaZnacznika(0, "ROZKAZ", m_command));
}

void TRozkazXML::refuse(QByteArrayView tag, const char *why) const
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("Niedozwolona wartość parametru %1 polecenia %2: %3")
                      .arg(QString::fromLatin1(tag.toByteArray()), QString::fromLatin1(m_command),
                           QString::fromUtf8(why));
}

TRozkazXML &TRozkazXML::dodaj(QByteArrayView tag, QByteArrayView value)
{
    if (!m_tags.contains(tag))
        m_tags.append(tag.toByteArray());
    m_values.append({tag.toByteArray(), value.toByteArray()});
    ObslXML::DodajLinie(m_text, ObslXML::LiniaZnacznika(0, tag, value));
    return *this;
}

TRozkazXML &TRozkazXML::dodaj(QByteArrayView tag, const QString &value)
{
    return dodaj(tag, QByteArrayView(velmo::toCp1250(value)));
}

TRozkazXML &TRozkazXML::dodaj(QByteArrayView tag, qint64 value)
{
    return dodaj(tag, QByteArrayView(QByteArray::number(value)));
}

TRozkazXML &TRozkazXML::dodajDate(QByteArrayView tag, TDateTime value)
{
    return dodaj(tag, QByteArrayView(Robocze::DataCzasTekstXML(value)));
}

TRozkazXML &TRozkazXML::dodajJesli(QByteArrayView tag, QByteArrayView value)
{
    if (!value.isEmpty())
        dodaj(tag, value);
    return *this;
}

TRozkazXML &TRozkazXML::dodajLinie(QByteArrayView line)
{
    ObslXML::DodajLinie(m_text, line);
    return *this;
}

TRozkazXML &TRozkazXML::dodajBlok(const QList<QByteArray> &lines)
{
    for (const QByteArray &l : lines)
        ObslXML::DodajLinie(m_text, l);
    return *this;
}

QByteArray TRozkazXML::tekst() const
{
    if (!m_error.isEmpty())
        return {};
    // checked against every tag of the request, also those added after the value
    for (const auto &[tag, value] : m_values) {
        if (!velmo::protocolValueIsSafe(value, m_tags)) {
            refuse(tag, value.contains('\n') || value.contains('\r') ? "znak końca linii"
                                                                      : "znacznik w treści");
            return {};
        }
    }
    return m_text;
}
