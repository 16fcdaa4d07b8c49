/*
 * Passes one shared request (vehicle, period, route) to whichever map window is in effect. The
 * windows install sets of callbacks; the request first prepares its period texts, then asks
 * TrybAnimacji and drives either the animation window or the main map window. Most callbacks are
 * tested before use, so a window that is not installed makes a call do nothing.
 */
#include "reporting/common/RaportMapy.h"

#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeDaty.h"
#include "shell/ParametryFunkcjonalnosci.h"

#include <QDateTime>

#include <cmath>

TORaportMapy *ORaportMapy = nullptr;

namespace {

// The callback sets live in function statics, not in the object: they are built on first use, so a
// window can install itself before any TORaportMapy exists, and they outlast the request object.
TORaportMapy::OknoMapy &okno()
{
    static TORaportMapy::OknoMapy o;
    return o;
}

TORaportMapy::OknoAnimacji &animacja()
{
    static TORaportMapy::OknoAnimacji o;
    return o;
}

TORaportMapy::TworzenieAnimacji &tworzenie()
{
    static TORaportMapy::TworzenieAnimacji t;
    return t;
}

} // namespace

TORaportMapy::TORaportMapy(QObject *parent)
    : QObject(parent)
{
    if (!ORaportMapy)
        ORaportMapy = this;
}

TORaportMapy::~TORaportMapy()
{
    if (ORaportMapy == this)
        ORaportMapy = nullptr;
}

void TORaportMapy::ustawOkno(OknoMapy o)
{
    okno() = std::move(o);
}

void TORaportMapy::usunOkno()
{
    okno() = OknoMapy();
}

void TORaportMapy::ustawOknoAnimacji(OknoAnimacji o)
{
    animacja() = std::move(o);
}

void TORaportMapy::usunOknoAnimacji()
{
    animacja() = OknoAnimacji();
}

void TORaportMapy::ustawTworzenieAnimacji(TworzenieAnimacji t)
{
    tworzenie() = std::move(t);
}

// A replacement function decides alone. Otherwise all conditions must hold, and `oglowny` is
// tested before its configuration is read.
bool TORaportMapy::TrybAnimacji() const
{
    if (trybAnimacji)
        return trybAnimacji();
    return glowny::ZezwolenieOknaNW() && oglowny && oglowny->Config2Cfg.cbTrasaNW
           && tworzenie().dostepne && tworzenie().dostepne();
}

TORaportMapy::OknoAnimacji *TORaportMapy::oknoAnimacji()
{
    // `utworz` returns nothing; its effect shows only in animacja(), filled through
    // ustawOknoAnimacji, so that is looked at again afterwards. pokazIWyznacz serves as the sign
    // that a window is installed.
    if (!animacja().pokazIWyznacz && tworzenie().utworz)
        tworzenie().utworz();
    return animacja().pokazIWyznacz ? &animacja() : nullptr;
}

void TORaportMapy::UstawOkres(TDateTime od, TDateTime doKonca)
{
    // The whole part of the value is the day and the fraction the time of day: 45000.75 gives
    // 45000 and 0.75, which is 18:00.
    OdData = std::floor(od);
    DoData = std::floor(doKonca);
    OdCzas = od - OdData;
    DoCzas = doKonca - DoData;
    const QDateTime a = velmo::toQDateTime(od), b = velmo::toQDateTime(doKonca);
    OdDataTekst = a.toString(QStringLiteral("yyyy-MM-dd"));
    DoDataTekst = b.toString(QStringLiteral("yyyy-MM-dd"));
    OdCzasTekst = a.toString(QStringLiteral("HH:mm"));
    DoCzasTekst = b.toString(QStringLiteral("HH:mm"));
}

// Overwrites the texts from the values, separately for start and end. A day of 0 means no value is
// set, and the texts the caller filled in stay.
void TORaportMapy::PrzygotujTeksty()
{
    QByteArray d, t;
    if (OdData != 0) {
        Robocze::DataICzasTekst(OdData, d, t);
        // Leaves out the first two digits of the year: "2024-05-01" becomes "24-05-01".
        OdDataTekst = QString::fromLatin1(d.mid(2, 8));
        Robocze::DataICzasTekst(OdCzas, d, t);
        OdCzasTekst = QString::fromLatin1(t);
    }
    if (DoData != 0) {
        Robocze::DataICzasTekst(DoData, d, t);
        DoDataTekst = QString::fromLatin1(d.mid(2, 8));
        Robocze::DataICzasTekst(DoCzas, d, t);
        DoCzasTekst = QString::fromLatin1(t);
    }
}

void TORaportMapy::wypelnij()
{
    if (okno().wypelnij)
        okno().wypelnij(*this);
}

void TORaportMapy::PrzekazDoMapy()
{
    // The texts come first, because `wypelnij` hands the window this object to read them from.
    PrzygotujTeksty();
    wypelnij();
    if (okno().przygotujPojazd)
        okno().przygotujPojazd();
}

void TORaportMapy::PokazChwile(TDateTime chwila)
{
    if (okno().pokazChwile)
        okno().pokazChwile(chwila);
}

void TORaportMapy::PokazMape()
{
    const bool dozwolone = mapyDozwolone ? mapyDozwolone() : velmo::CzyFunkcjaAktywna(12);
    if (!dozwolone)
        return;
    PrzygotujTeksty();
    if (TrybAnimacji()) {
        // the animation window takes the period as values; the texts are not used here
        OknoAnimacji *a = oknoAnimacji();
        if (!a)
            return;
        if (a->ustawOkres)
            a->ustawOkres(OdData, OdCzas, DoData, DoCzas);
        if (a->ustawPojazd)
            a->ustawPojazd(IdPojazdu);
        if (a->wyznaczPoStarcieMapy)
            a->wyznaczPoStarcieMapy();
        // Has to be last: it shows the window and starts the computing, which needs the period and
        // vehicle set above.
        a->pokazIWyznacz();
        return;
    }
    wypelnij();
    if (okno().pokaz)
        okno().pokaz();
}

void TORaportMapy::WyznaczNaMapie(QObject *)
{
    PrzygotujTeksty();
    // in the animation mode the computing waits for PokazMape; the window only has to exist
    if (TrybAnimacji()) {
        oknoAnimacji();
        return;
    }
    wypelnij();
    // The flag (tylkoTrasa) is all that differs from WyznaczTraseNaMapie, which passes true.
    if (okno().wyznacz)
        okno().wyznacz(false);
}

void TORaportMapy::WyznaczTraseNaMapie(QObject *)
{
    PrzygotujTeksty();
    if (TrybAnimacji()) {
        oknoAnimacji();
        return;
    }
    wypelnij();
    if (okno().wyznacz)
        okno().wyznacz(true);
}
