#include "shell/PasekPrzeliczenia.h"

#include "events/EV_Odczyt.h"

#include <cmath>

TPrzeliczenieNaSerwerze::TPrzeliczenieNaSerwerze(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &TPrzeliczenieNaSerwerze::Sprawdz);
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
    m_timer.start(m_okresMs);
    if (m_widok)
        m_widok->pokazNaSrodku();
}

void TPrzeliczenieNaSerwerze::Sprawdz()
{
    if (!Trwa || !Odczyt)
        return;
    const int stan = Odczyt->PostepPrzeliczenia(TekstZadania);
    // an answer handled while the request ran may have cancelled the job meanwhile
    if (!Trwa)
        return;
    OstatniStatus = stan;
    if (stan == kZakonczone) {
        pasek(m_min, m_max, m_max);
        Trwa = false;
        m_timer.stop();
        if (m_widok)
            m_widok->ukryj();
        wywolaj(NaKoniec);
        return;
    }
    pasek(m_min, m_max, stan);
    wywolaj(NaKrok);
}

void TPrzeliczenieNaSerwerze::Anuluj()
{
    Trwa = false;
    m_timer.stop();
    if (m_widok)
        m_widok->ukryj();
    wywolaj(NaAnuluj);
}
