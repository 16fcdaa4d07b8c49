#include "reporting/RaportMapy.h"

#include "core/RoboczeDaty.h"
#include "shell/ParametryFunkcjonalnosci.h"

TORaportMapy *ORaportMapy = nullptr;

namespace {

TORaportMapy::OknoMapy &okno()
{
    static TORaportMapy::OknoMapy o;
    return o;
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

void TORaportMapy::PrzygotujTeksty()
{
    QByteArray d, t;
    if (OdData != 0) {
        Robocze::DataICzasTekst(OdData, d, t);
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
    wypelnij();
    if (okno().pokaz)
        okno().pokaz();
}

void TORaportMapy::WyznaczNaMapie(QObject *)
{
    PrzygotujTeksty();
    wypelnij();
    if (okno().wyznacz)
        okno().wyznacz(false);
}

void TORaportMapy::WyznaczTraseNaMapie(QObject *)
{
    PrzygotujTeksty();
    wypelnij();
    if (okno().wyznacz)
        okno().wyznacz(true);
}
