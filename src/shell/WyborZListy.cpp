/*
 * Finds the line that matches a typed filter and keeps a multiple-choice list as three parallel
 * string lists of text, key and mark. Items are inserted in text order, and a press, move and
 * release sequence toggles the rows that the pointer enters.
 */
#include "shell/WyborZListy.h"

namespace velmo {

int firstMatchingLine(const QStringList &lines, const QString &filter)
{
    const QString f = filter.toUpper();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).toUpper();
        if (line.size() >= f.size() && line.contains(f))
            return static_cast<int>(i);
    }
    return -1;
}

void MultiChoiceList::Wyczysc()
{
    Teksty.clear();
    Klucze.clear();
    Znaczniki.clear();
    m_dragging = false;
    m_pressRow = m_lastRow = -1;
}

void MultiChoiceList::DodajPozycje(const QString &tekst, const QString &klucz, bool wybrana)
{
    qsizetype at = Teksty.size();
    for (qsizetype i = 0; i < Teksty.size(); ++i) {
        if (QString::compare(Teksty.at(i), tekst, Qt::CaseSensitive) > 0) {
            at = i;
            break;
        }
    }
    // The same index goes into the three lists, since a row's key and mark are found by its
    // position alone.
    Teksty.insert(at, tekst);
    Klucze.insert(at, klucz);
    Znaczniki.insert(at, wybrana ? QStringLiteral("z") : QStringLiteral("x"));
}

void MultiChoiceList::Przelacz(int i)
{
    if (i < 0 || i >= Liczba())
        return;
    Znaczniki[i] = Wybrana(i) ? QStringLiteral("x") : QStringLiteral("z");
}

void MultiChoiceList::ZaznaczWszystko(bool wybrane)
{
    for (QString &z : Znaczniki)
        z = wybrane ? QStringLiteral("z") : QStringLiteral("x");
}

void MultiChoiceList::NacisniecieMyszy(int wiersz)
{
    m_dragging = true;
    m_pressRow = wiersz;
    m_lastRow = wiersz;
}

void MultiChoiceList::RuchMyszy(int wiersz)
{
    // Leaving the list keeps m_lastRow, so coming back onto the same row does not toggle it twice.
    if (!m_dragging || wiersz == m_lastRow || wiersz < 0 || wiersz >= Liczba())
        return;
    Przelacz(wiersz);
    m_lastRow = wiersz;
}

void MultiChoiceList::ZwolnienieMyszy()
{
    m_dragging = false;
    m_pressRow = m_lastRow = -1;
}

} // namespace velmo
