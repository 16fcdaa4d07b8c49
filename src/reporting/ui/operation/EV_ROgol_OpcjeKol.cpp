/*
 * Lays out the colour pairs of the operation report in four titled groups and hands defaults,
 * loading and saving on to the functions of EV_ROgol_OpcjeKol. They work directly on the caller's
 * table, so Tabela has to be set before these calls have any effect.
 */
#include "reporting/ui/operation/EV_ROgol_OpcjeKol.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TOEV_ROgol_OpcjeKol::TOEV_ROgol_OpcjeKol(QWidget *parent)
    : TOOknoParKolorow(parent, QStringLiteral("TOEV_ROgol_OpcjeKol"), OpisyParKolorow(),
                       QStringLiteral("Nie udało się zapisać kolorów (evrogolkol.bic)."))
{
    setWindowTitle(QStringLiteral("Opcje kolorów"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(12, 12, 12, 10);
    lay->setSpacing(10);
    auto *columns = new QHBoxLayout();
    columns->setSpacing(10);
    auto *c1 = new QVBoxLayout();
    // The four groups together name each number from 0 to 29 exactly once.
    c1->addWidget(grupa(QStringLiteral("Tryb jazdy"), {0, 1}));
    c1->addWidget(
            grupa(QStringLiteral("Kolory odróżniające okresy:"), {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    c1->addStretch(1);
    columns->addLayout(c1);
    columns->addWidget(grupa(QStringLiteral("Zdarzenia"), {12, 13, 14, 15, 16, 17, 18, 19, 20}));
    columns->addWidget(grupa(QStringLiteral("Wejścia, liczniki i inne"),
                             {21, 22, 23, 24, 25, 26, 27, 28, 29}));
    lay->addLayout(columns);
    dodajPrzyciski(lay);
}

void TOEV_ROgol_OpcjeKol::KoloryDomyslne()
{
    if (Tabela)
        EV_ROgol_OpcjeKol::KoloryDomyslne(*Tabela);
}

void TOEV_ROgol_OpcjeKol::Wczytaj()
{
    if (Tabela)
        EV_ROgol_OpcjeKol::Wczytaj(*Tabela);
}

bool TOEV_ROgol_OpcjeKol::Zapisz()
{
    return Tabela && EV_ROgol_OpcjeKol::Zapisz(*Tabela);
}

std::span<TParaKolorow> TOEV_ROgol_OpcjeKol::pary()
{
    // The span points into the caller's table, so writes through it change that table at once;
    // without a table it is empty.
    return Tabela ? std::span<TParaKolorow>(Tabela->pary) : std::span<TParaKolorow>();
}
