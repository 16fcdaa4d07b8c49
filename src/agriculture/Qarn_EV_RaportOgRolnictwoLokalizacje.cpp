#include "agriculture/Qarn_EV_RaportOgRolnictwoLokalizacje.h"

TUzupelnijOPozycjeThread::TUzupelnijOPozycjeThread(QObject *parent)
    : QObject(parent)
    , m_watek(this)
{}

void TUzupelnijOPozycjeThread::NowyRun()
{
    ++m_run;
    if (m_watek.Zajety())
        m_watek.Zatrzymaj();
}

bool TUzupelnijOPozycjeThread::Uruchom(const TWierszeSzczegolow &wiersze,
                                       std::function<void()> gotowe)
{
    if (m_watek.Zajety() || wiersze.liczba() == 0)
        return false;
    m_watek.WyczyscListe();
    m_czasy.clear();
    m_czasy.reserve(size_t(wiersze.liczba()));
    for (int i = 0; i < wiersze.liczba(); ++i) {
        const TRekWierszSzczegolow &w = *wiersze.Wiersze[size_t(i)];
        TRekZapytanieAdresu z;
        z.Klucz = std::uint64_t(i);
        z.Stan = 1;
        z.Szerokosc = w.Szerokosc;
        z.Dlugosc = w.Dlugosc;
        m_watek.Dodaj(z);
        m_czasy.push_back(w.Czas);
    }
    m_runZapytan = m_run;
    const std::uint64_t run = m_run;
    m_watek.Uruchom([this, run, gotowe = std::move(gotowe)] {
        // a result of a run that is no longer current reaches nobody
        if (run == m_run && gotowe)
            gotowe();
    });
    return true;
}

int TUzupelnijOPozycjeThread::Przyjmij(
        TWierszeSzczegolow &wiersze,
        const std::function<void(TRekWierszSzczegolow &, const TRekAdresPozycji &)> &ustaw)
{
    if (m_watek.Zajety() || m_runZapytan != m_run || !ustaw)
        return 0;
    int n = 0;
    for (const TRekZapytanieAdresu &z : m_watek.Lista()) {
        const int i = int(z.Klucz);
        if (z.Stan != 1 || i >= wiersze.liczba() || size_t(i) >= m_czasy.size()
            || wiersze[i].Czas != m_czasy[size_t(i)])
            continue;
        ustaw(wiersze[i], z.Adres);
        ++n;
    }
    return n;
}
