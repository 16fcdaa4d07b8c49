#include "tracking/LPal_StanPal.h"

#include "core/Logi.h"
#include "core/RoboczeDaty.h"
#include "server/KlepsydraGUI.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_FakturyTank.h"

#include <cmath>

TOLPal_StanPal *OLPal_StanPal = nullptr;

namespace {

// How far back the run's one server pull reaches.
constexpr double kDniFaktur = 60;

void wczytajFaktury(TOBXML_FakTank &tabela, TDateTime teraz)
{
    tabela.Wczytaj();
    // a failed pull leaves the local invoices in use; the table logs its own failure
    tabela.PobierzZmianyZSerwera(QString(), teraz - kDniFaktur, teraz);
    tabela.Zapisz();
}

} // namespace

TOLPal_StanPal::TOLPal_StanPal(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("OLPal_StanPal"));
    if (!OLPal_StanPal)
        OLPal_StanPal = this;
    baza = [] {
        return static_cast<const TOWarstwaBaz *>(OWarstwaBaz);
    };
    teraz = [] {
        return velmo::now();
    };
}

TOLPal_StanPal::~TOLPal_StanPal()
{
    DataModuleDestroy();
    if (OLPal_StanPal == this)
        OLPal_StanPal = nullptr;
}

void TOLPal_StanPal::DataModuleCreate()
{
    m_faktury.reset();
    m_zbudowana = false;
    m_zajety = false;
    m_zaplanowane = false;
    m_stany.oproznij();
}

void TOLPal_StanPal::DataModuleDestroy()
{
    m_faktury.reset();
}

void TOLPal_StanPal::zbudujListe()
{
    m_zbudowana = true;
    const TOWarstwaBaz *b = baza ? baza() : nullptr;
    if (!b)
        return;
    for (const auto &p : b->Pojazdy()) {
        const std::int32_t rodzaj = p->KSY31 & 0xFFFF;
        if (rodzaj == 0)
            continue;
        TRekStanPaliwa *s = m_stany.utworz();
        s->SN = p->SN;
        s->IdPojazdu = p->Id;
        s->RodzajLicznika = rodzaj;
    }
    m_stany.buduj();
}

void TOLPal_StanPal::zaplanujWczytanie()
{
    if (m_zaplanowane)
        return;
    m_zaplanowane = true;
    m_zajety = true;
    QMetaObject::invokeMethod(this, &TOLPal_StanPal::WczytajFakturyTeraz, Qt::QueuedConnection);
}

void TOLPal_StanPal::WczytajFakturyTeraz()
{
    if (m_faktury || !m_zaplanowane)
        return;
    m_faktury = std::make_unique<TOBXML_FakTank>(nullptr, folderTabeli);
    {
        velmo::KlepsydraGUI klepsydra;
        try {
            if (ladowanie)
                ladowanie(*m_faktury);
            else
                wczytajFaktury(*m_faktury, teraz());
        } catch (const std::exception &e) {
            // the invoices read so far stay in use; the busy flag must clear in every case
            TraceBledow(QStringLiteral("faktury tankowań: ") + QString::fromUtf8(e.what()));
        }
    }
    m_zajety = false;
    Q_EMIT FakturyWczytane();
}

const TRekBXML_FakTank *TOLPal_StanPal::ostatniaFaktura(std::int32_t sn, TDateTime czas) const
{
    const TRekBXML_FakTank *best = nullptr;
    for (const auto &r : m_faktury->Rekordy) {
        // an invoice without the counter at its refuel (a new or imported one, until the server
        // fills it) anchors nothing: the level after it less the whole counter would read empty
        if (r->SN != sn || r->DATA > czas || r->I_LPL <= 0)
            continue;
        // of several at the same latest time, the first in table order
        if (!best || r->DATA > best->DATA)
            best = r.get();
    }
    return best;
}

double TOLPal_StanPal::StanPaliwa(std::int32_t sn, double licznik, TDateTime czas)
{
    if (m_zajety)
        return -1;
    if (!m_zbudowana)
        zbudujListe();
    TRekStanPaliwa *s = Robocze::IndeksSzukaj(m_stany.indeks(), sn);
    if (!s)
        return -1;
    const TDateTime now = teraz();
    if (s->Czas > 0 && s->Czas < czas && std::fabs(s->Czas - now) < 1.0) {
        if (licznik > s->Licznik) {
            const double zuzyte = licznik - s->Licznik;
            s->Licznik = licznik;
            s->Czas = now;
            s->Paliwo = std::max(0.0, s->Paliwo - zuzyte);
        }
        return s->Paliwo;
    }
    if (!m_faktury) {
        zaplanujWczytanie();
        return -1;
    }
    const TRekBXML_FakTank *f = ostatniaFaktura(sn, czas);
    if (!f)
        return -1;
    const double licznikTankowania = f->I_LPL / 10.0;
    if (licznik <= licznikTankowania)
        return -1;
    const double stan = std::max(0.0, f->I_PPL / 10.0 - (licznik - licznikTankowania));
    if (Robocze::RoznicaMinut(czas - now) < 10) {
        s->Czas = czas;
        s->Licznik = licznik;
        s->Paliwo = stan;
    }
    return stan;
}

void TOLPal_StanPal::ZerujPojazd(std::int32_t sn)
{
    if (m_faktury)
        m_faktury->Wczytaj();
    if (!m_zbudowana)
        return;
    if (TRekStanPaliwa *s = Robocze::IndeksSzukaj(m_stany.indeks(), sn)) {
        s->Czas = 0;
        s->Licznik = 0;
        s->Paliwo = 0;
    }
}
