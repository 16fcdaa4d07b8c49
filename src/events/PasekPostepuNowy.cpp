/*
 * Keeps the state of the progress window and passes changes on to the view when there is one, so
 * the logic runs the same without a window. The first object built becomes OProgressBar and the
 * bar that transfers move. UstawLiczbeKrokow turns the stage share in force into a step size, so
 * the number of stages has to be set before the number of steps; Krok then only adds that size.
 */
#include "events/PasekPostepuNowy.h"

#include "platform/UiServices.h"

#include <QCoreApplication>

#include <algorithm>

TOProgressBar *OProgressBar = nullptr;

TOProgressBar::TOProgressBar(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("OProgressBar"));
    if (!OProgressBar) {
        OProgressBar = this;
        // the transfers move the inner bar of the shared window when no other one is given
        TOXMLDataRAW::UstawWspolnyPasek(this);
    }
}

TOProgressBar::~TOProgressBar()
{
    // An instance built while another was registered never took the shared place, so its end must
    // leave the pointers alone.
    if (OProgressBar == this) {
        TOXMLDataRAW::UstawWspolnyPasek(nullptr);
        OProgressBar = nullptr;
    }
}

void TOProgressBar::ustawWidok(std::unique_ptr<WidokPaskaPostepu> widok)
{
    m_widok = std::move(widok);
    if (!m_widok)
        return;
    // A view can arrive in the middle of work, so it gets the whole current state before it is
    // shown.
    odswiezPasek();
    m_widok->ustawOpis(m_opis);
    m_widok->ustawPasek2(Pasek2Pokazany, Pasek2Maks, Pasek2Poz);
    m_widok->ustawAnuluj(m_anulujWidoczny);
    if (Pokazany && !velmo::uiSilent())
        m_widok->pokazOkno();
}

void TOProgressBar::odswiezPasek()
{
    // Only the drawn value is limited: extra steps can take m_pozycja itself past 100.
    if (m_widok)
        m_widok->ustawPasek(std::clamp(m_pozycja, 0.0, 100.0));
}

void TOProgressBar::obsluzKomunikaty()
{
    QCoreApplication::processEvents();
}

void TOProgressBar::Pokaz()
{
    // A bar already in use is not reset, so work started inside other work carries on from the
    // same position.
    if (Pokazany)
        return;
    if (NaPokaz)
        NaPokaz(this);
    m_pozycja = 0;
    odswiezPasek();
    Anulowany = false;
    Pokazany = true;
    // nothing appears in the unattended mode; the state is kept all the same
    if (m_widok && !velmo::uiSilent())
        m_widok->pokazOkno();
}

void TOProgressBar::Ukryj()
{
    if (NaUkryj)
        NaUkryj(this);
    Pokazany = false;
    if (m_widok)
        m_widok->ukryjOkno();
    Anulowany = false;
}

void TOProgressBar::UstawOpis(const QString &text)
{
    m_opis = text;
    if (m_widok)
        m_widok->ustawOpis(text);
}

void TOProgressBar::KrokZOpisem(const QString &text)
{
    UstawOpis(text);
    Krok();
}

void TOProgressBar::Krok()
{
    m_pozycja += WielkoscKroku;
    odswiezPasek();
}

void TOProgressBar::UstawPozycje(double percent)
{
    m_pozycja = percent;
    odswiezPasek();
}

void TOProgressBar::UstawLiczbeKrokow(std::int32_t n)
{
    LiczbaKrokow = n;
    const int steps = std::max(n, 2) - 1;
    // The starting position counts as the first of the n, so n = 5 gives steps of 25 and four of
    // them fill the bar. With four stages and n = 6 a step is 25 / 5 = 5.
    WielkoscKroku = (TrybEtapow ? double(UdzialEtapu) : 100.0) / steps;
}

void TOProgressBar::UstawLiczbeEtapow(std::int32_t k)
{
    // no stage count divides the bar into nothing; fewer than one stage is one stage
    k = std::max(k, 1);
    LiczbaEtapow = k;
    TrybEtapow = k != 1;
    UdzialEtapu = float(100.0 / k);
}

void TOProgressBar::Pasek2Start(qint64 maximum)
{
    Pasek2Maks = std::int32_t(std::clamp<qint64>(maximum, 0, INT32_MAX));
    Pasek2Poz = 0;
    Pasek2Pokazany = true;
    if (m_widok)
        m_widok->ustawPasek2(true, Pasek2Maks, Pasek2Poz);
    obsluzKomunikaty();
}

void TOProgressBar::Pasek2Pozycja(qint64 position)
{
    Pasek2Poz = std::int32_t(std::clamp<qint64>(position, INT32_MIN, INT32_MAX));
    if (m_widok)
        m_widok->ustawPasek2(Pasek2Pokazany, Pasek2Maks, Pasek2Poz);
    obsluzKomunikaty();
}

void TOProgressBar::Pasek2Ustaw(qint64 maximum, qint64 position)
{
    const auto max = std::int32_t(std::clamp<qint64>(maximum, 0, INT32_MAX));
    const auto pos = std::int32_t(std::clamp<qint64>(position, INT32_MIN, INT32_MAX));
    // Equal values do not reach the view again, and no events are run here, unlike in the two
    // methods above.
    if (Pasek2Pokazany && max == Pasek2Maks && pos == Pasek2Poz)
        return;
    Pasek2Pokazany = true;
    Pasek2Maks = max;
    Pasek2Poz = pos;
    if (m_widok)
        m_widok->ustawPasek2(true, Pasek2Maks, Pasek2Poz);
}

void TOProgressBar::Pasek2Ukryj()
{
    if (!Pasek2Pokazany)
        return;
    Pasek2Pokazany = false;
    if (m_widok)
        m_widok->ustawPasek2(false, Pasek2Maks, Pasek2Poz);
}

void TOProgressBar::CancelBtnClick()
{
    Anulowany = true;
    // Called before Ukryj, so the hook finds Anulowany set and runs ahead of NaUkryj.
    if (NaAnuluj)
        NaAnuluj(this);
    Ukryj();
    // the hide of the click itself must not swallow the cancel: callers that poll the flag still
    // see it until the window is shown or hidden again
    Anulowany = true;
}

void TOProgressBar::UstawAnulujWidoczny(bool visible)
{
    m_anulujWidoczny = visible;
    if (m_widok)
        m_widok->ustawAnuluj(visible);
}
