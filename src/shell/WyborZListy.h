#pragma once

#include <QString>
#include <QStringList>

// What the small list pickers compute: the line that a typed filter selects ("Wybierz",
// TOWyborZListy) and the items, marks and mouse-drag toggling of the multiple choice ("Wybór",
// TOWyborZListyMulti).
namespace velmo {

// The first line, in list order, whose upper-cased text contains the upper-cased filter and is at
// least as long as it; -1 when none (the selection then stays).
int firstMatchingLine(const QStringList &lines, const QString &filter);

class MultiChoiceList
{
public:
    // Empties the three lists.
    void Wyczysc();
    // Inserts before the first item whose text is greater (ordinal comparison), so equal texts
    // keep their arrival order; marked "z" when picked, "x" otherwise.
    void DodajPozycje(const QString &tekst, const QString &klucz, bool wybrana);
    int Liczba() const { return static_cast<int>(Teksty.size()); }
    bool Wybrana(int i) const
    {
        return i >= 0 && i < Liczba() && Znaczniki.at(i) == QLatin1String("z");
    }
    void Przelacz(int i);
    void ZaznaczWszystko(bool wybrane);

    // Dragging with a button held: the row under the press is not toggled by the press; every
    // other row the pointer enters is toggled once on entry, and coming back to the row where the
    // press began toggles it too.
    void NacisniecieMyszy(int wiersz);
    void RuchMyszy(int wiersz);
    void ZwolnienieMyszy();
    bool Przeciaganie() const { return m_dragging; }

    QStringList Teksty, Klucze, Znaczniki; // in display order; "z" picked, "x" not

private:
    bool m_dragging = false;
    int m_pressRow = -1;
    int m_lastRow = -1;
};

} // namespace velmo
