/*
 * Keeps one tick per text and hands the ticked texts back only when the showing ended with OK.
 */
#include "shell/WyborCLBox.h"

void TWyborCLBoxLogika::Ustaw(const QStringList &teksty)
{
    m_teksty = teksty;
    // Both lists must stay equally long, because one index serves both.
    m_zaznaczone.assign(size_t(teksty.size()), false);
}

void TWyborCLBoxLogika::Zaznacz(int i, bool zaznaczony)
{
    if (i >= 0 && i < Liczba())
        m_zaznaczone[size_t(i)] = zaznaczony;
}

void TWyborCLBoxLogika::ustawWszystkie(bool v)
{
    std::fill(m_zaznaczone.begin(), m_zaznaczone.end(), v);
}

QStringList TWyborCLBoxLogika::Wybrane() const
{
    QStringList out;
    if (Wynik != 1)
        return out;
    for (int i = 0; i < Liczba(); ++i)
        if (m_zaznaczone[size_t(i)])
            out.push_back(m_teksty[i]);
    return out;
}
