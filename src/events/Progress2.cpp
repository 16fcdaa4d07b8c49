#include "events/Progress2.h"

#include "platform/UiServices.h"

#include <algorithm>

TOProgress2 *OProgress2 = nullptr;

TOProgress2::TOProgress2(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("OProgress2"));
    if (!OProgress2)
        OProgress2 = this;
    connect(&Timer1, &QTimer::timeout, this, &TOProgress2::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &TOProgress2::Timer2Timer);
}

TOProgress2::~TOProgress2()
{
    if (OProgress2 == this)
        OProgress2 = nullptr;
}

void TOProgress2::ustawWidok(std::unique_ptr<WidokProgress2> widok)
{
    m_widok = std::move(widok);
    if (!m_widok)
        return;
    m_widok->ustawPasek(m_min, m_max, m_pos);
    if (m_widoczny && !velmo::uiSilent())
        m_widok->pokazOkno();
}

void TOProgress2::UstawZakres(int minimum, int maximum)
{
    m_min = minimum;
    m_max = std::max(minimum, maximum);
    m_pos = std::clamp(m_pos, m_min, m_max);
    if (m_widok)
        m_widok->ustawPasek(m_min, m_max, m_pos);
}

void TOProgress2::UstawPozycje(int position)
{
    m_pos = std::clamp(position, m_min, m_max);
    if (m_widok)
        m_widok->ustawPasek(m_min, m_max, m_pos);
}

void TOProgress2::Show()
{
    Zajety = true;
    LicznikAnimacji = 0;
    SekundyBezZmiany = 0;
    PozycjaStrazy = m_pos;
    m_widoczny = true;
    Timer1.start(kOkresAnimacjiMs);
    Timer2.start(kOkresStrazyMs);
    if (m_widok && !velmo::uiSilent())
        m_widok->pokazOkno();
}

void TOProgress2::Close()
{
    Timer1.stop();
    Timer2.stop();
    Timer1.setInterval(0);
    Timer2.setInterval(0);
    Zajety = false;
    m_widoczny = false;
    if (m_widok)
        m_widok->zamknijOkno();
}

void TOProgress2::Timer1Timer()
{
    LicznikAnimacji = (LicznikAnimacji + 1) % 4;
    if (m_widok && m_widoczny)
        m_widok->rysujKlatke(LicznikAnimacji);
}

void TOProgress2::Timer2Timer()
{
    if (m_pos == PozycjaStrazy) {
        ++SekundyBezZmiany;
    } else {
        SekundyBezZmiany = 0;
        PozycjaStrazy = m_pos;
    }
    if (SekundyBezZmiany > kLimitSekund)
        Close();
}
