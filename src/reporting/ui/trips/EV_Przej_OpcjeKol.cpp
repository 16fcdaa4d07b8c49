/*
 * Lets the user edit the row colours of the trips report in grouped pairs, working directly on a
 * table that belongs to the caller. The caller sets Tabela after construction, so until then the
 * operations here do nothing, report failure or give an empty span.
 */
#include "reporting/ui/trips/EV_Przej_OpcjeKol.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TOEV_Przej_OpcjeKol::TOEV_Przej_OpcjeKol(QWidget *parent)
    : TOOknoParKolorow(parent, QStringLiteral("TOEV_Przej_OpcjeKol"), OpisyParKolorowPrzej(),
                       QStringLiteral("Nie udało się zapisać kolorów (evrprzejkol.bic)."))
{
    setWindowTitle(QStringLiteral("Opcje kolorow"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(12, 12, 12, 10);
    lay->setSpacing(10);
    auto *columns = new QHBoxLayout();
    columns->setSpacing(10);
    using T = TRekKoloryPrzej;
    // Each group lists the indices of its colour pairs in TRekKoloryPrzej, and the order in the
    // braces is the order on screen. A kind of row added to that record can be edited here only
    // once it is listed in one of the groups.
    auto *c1 = new QVBoxLayout();
    c1->addWidget(grupa(QStringLiteral("Jazdy i postoje"),
                        {T::Jazda, T::Postoj, T::Zatrzymanie, T::Obszar, T::BrakDanych,
                         T::PrzejazdUlica}));
    c1->addWidget(grupa(QStringLiteral("Dni i pojazdy"),
                        {T::PoczatekDnia, T::KoniecDnia, T::Pojazd}));
    c1->addStretch(1);
    columns->addLayout(c1);
    columns->addWidget(grupa(QStringLiteral("Zdarzenia"),
                             {T::MaxRPM, T::MaxV, T::Tankowanie, T::Ubytek, T::MaxTemp, T::MinTemp,
                              T::Faktura}));
    columns->addWidget(grupa(QStringLiteral("Wejścia i inne"),
                             {T::AktywWe, T::DeaktywWe, T::KrajInOut, T::PomiarOkresowy, T::RQ1Info,
                              T::Komponent}));
    lay->addLayout(columns);
    dodajPrzyciski(lay);
}

// Overwrites the caller's table in memory with the default colours; the file changes only through
// Zapisz().
void TOEV_Przej_OpcjeKol::KoloryDomyslne()
{
    if (Tabela)
        EV_Przej_OpcjeKol::Domyslne(*Tabela);
}

void TOEV_Przej_OpcjeKol::Wczytaj()
{
    if (Tabela)
        EV_Przej_OpcjeKol::Wczytaj(*Tabela);
}

// Without a table the result is false, the same as for a failed write.
bool TOEV_Przej_OpcjeKol::Zapisz()
{
    return Tabela && EV_Przej_OpcjeKol::Zapisz(*Tabela);
}

// The span points into the caller's table, so edits through it reach the report's colours at once,
// and it is valid only as long as that table exists.
std::span<TParaKolorow> TOEV_Przej_OpcjeKol::pary()
{
    return Tabela ? std::span<TParaKolorow>(Tabela->pary) : std::span<TParaKolorow>();
}
