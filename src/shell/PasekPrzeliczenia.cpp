#include "shell/PasekPrzeliczenia.h"

#include "events/EV_Odczyt.h"

#include <cmath>

TPrzeliczenieNaSerwerze::TPrzeliczenieNaSerwerze(QObject *parent)
    : QObject(parent)
{
    // no failure limit: the reader answers 0 for a failed request, and the panel's wait has
    // "Anuluj"
    m_poller.onProgress = [this](int stan) { krok(stan); };
    m_poller.onDone = [this] { koniec(); };
}

TPrzeliczenieNaSerwerze::~TPrzeliczenieNaSerwerze()
{
    // the reader belongs to the owner
    Odczyt = nullptr;
}

void TPrzeliczenieNaSerwerze::pasek(int minimum, int maksimum, int pozycja)
{
    m_min = minimum;
    m_max = maksimum;
    m_poz = std::clamp(pozycja, minimum, std::max(minimum, maksimum));
    if (m_widok)
        m_widok->ustawPasek(m_min, m_max, m_poz);
}

void TPrzeliczenieNaSerwerze::wywolaj(const Hak &hak)
{
    if (hak)
        hak(m_nadawca ? m_nadawca : this);
}

void TPrzeliczenieNaSerwerze::Start(const QList<std::int32_t> &pojazdy, std::uint8_t tryb,
                                    TDateTime do_, TDateTime od)
{
    Tryb = tryb;
    if (!Odczyt)
        return;
    const TDateTime trga = std::floor(od) - 2;
    const TDateTime trgb = std::floor(do_) + 2;
    const QByteArray zadanie = Odczyt->ZlecPrzeliczenie(pojazdy, tryb, od, do_, trga, trgb);
    if (zadanie.isEmpty())
        return; // the server did not take the job: nothing shows
    TekstZadania = zadanie;
    Trwa = true;
    LiczbaPojazdow = std::int32_t(pojazdy.size());
    OstatniStatus = 0;
    pasek(0, LiczbaPojazdow, 0);
    wywolaj(NaStart);
    m_poller.start([this](int &stan) {
        // without a reader nothing is asked and nothing changes (the poller has no failure
        // limit here); the reader's 0 for a failed request stays an answer of 0, as it was
        if (!Odczyt)
            return 1;
        stan = Odczyt->PostepPrzeliczenia(TekstZadania);
        return 0;
    });
    if (m_widok)
        m_widok->pokazNaSrodku();
}

void TPrzeliczenieNaSerwerze::Sprawdz()
{
    if (!Trwa || !Odczyt)
        return;
    m_poller.poll();
}

void TPrzeliczenieNaSerwerze::krok(int stan)
{
    OstatniStatus = stan;
    pasek(m_min, m_max, stan);
    wywolaj(NaKrok);
}

void TPrzeliczenieNaSerwerze::koniec()
{
    OstatniStatus = kZakonczone;
    pasek(m_min, m_max, m_max);
    Trwa = false;
    if (m_widok)
        m_widok->ukryj();
    wywolaj(NaKoniec);
}

void TPrzeliczenieNaSerwerze::Anuluj()
{
    Trwa = false;
    m_poller.stop();
    if (m_widok)
        m_widok->ukryj();
    wywolaj(NaAnuluj);
}
