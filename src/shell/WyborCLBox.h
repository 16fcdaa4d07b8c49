#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The logic of the check-list chooser "Wybierz": texts with a tick each, and whether the user
// confirmed. It knows nothing of what the texts mean; the caller fills them and reads back the
// ticked ones.
class TWyborCLBoxLogika
{
public:
    void Ustaw(const QStringList &teksty);
    int Liczba() const { return int(m_teksty.size()); }
    const QString &Tekst(int i) const { return m_teksty[qsizetype(i)]; }
    bool Zaznaczony(int i) const { return m_zaznaczone[size_t(i)]; }
    void Zaznacz(int i, bool zaznaczony);

    // FormShow: only an "OK" of this showing counts.
    void FormShow() { Wynik = 0; }
    void OK() { Wynik = 1; }
    void ZaznaczWszystko() { ustawWszystkie(true); }
    void OdznaczWszystko() { ustawWszystkie(false); }

    // The ticked texts, top to bottom (empty after a cancel).
    QStringList Wybrane() const;

    int Wynik = 0; // 1 after "OK"

private:
    void ustawWszystkie(bool v);

    QStringList m_teksty;
    std::vector<bool> m_zaznaczone;
};
