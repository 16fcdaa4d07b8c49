/*
 * Builds a page of four grouping boxes above a result grid, and fills and paints that grid from
 * the report's sums. The grid gets its columns, row count and cell contents through callbacks that
 * read the report when they are called, so the page keeps no rows of its own. A click on a box
 * writes the grouping into the shared report, shows the grid again and then calls the owner's
 * callback, if one is set. The page holds the report by reference, so the report must outlive it.
 */
#include "reporting/ui/operation/EV_ROgol_StronaSum.h"

#include "core/RoboczeBitmapy.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/operation/EV_ROgol_StronaWynikow.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

TStronaSumROgol::TStronaSumROgol(EV_RaportOgolny::TRaport &raport, QWidget *parent)
    : QWidget(parent)
    , m_raport(raport)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlSumy"));
    auto *boxy = new QHBoxLayout(panel);
    boxy->setContentsMargins(8, 6, 8, 2);
    boxy->setSpacing(18);
    // Connected to `clicked`, which `setChecked` does not emit, so setting a tick from code leaves
    // the grouping alone.
    const auto box = [&](const char *nazwa, const char *tekst, bool stan) {
        auto *b = new QCheckBox(QString::fromUtf8(tekst), panel);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setChecked(stan);
        boxy->addWidget(b);
        connect(b, &QCheckBox::clicked, this, &TStronaSumROgol::cbPSObszaryClick);
        return b;
    };
    // The boxes take their ticks from the report here only; `Pokaz` does not read them again.
    const EV_ROgol_Sumy::TGrupowanie &g = m_raport.Sumy.Grupowanie;
    m_obszary = box("cbPSObszary", "Obszary", g.Obszary);
    m_identy = box("cbPSIdenty", "Identyfikatory", g.Identyfikatory);
    m_okresy = box("cbPSOkresy", "Okresy", g.Okresy);
    m_kraj = box("cbPSKrajZagr", "Kraj / zagr", g.KrajZagr);
    boxy->addStretch(1);
    lay->addWidget(panel);

    m_strona = new TStronaWynikowROgol(
            QStringLiteral("ePodsSzczeg"), m_raport.Sumy.Kolejnosc,
            [this](int rodzaj, int wiersz, TKomorkaDruku &k) {
                EV_ROgol_Sumy::KomorkaSumy(rodzaj, wiersz, m_raport.Sumy.Kontekst(m_raport.EksportCSV), k);
            },
            [this] { return m_raport.UlozKolumnySum(); },
            [this] { return m_raport.Sumy.Wiersze(); }, this);
    lay->addWidget(m_strona, 1);
}

void TStronaSumROgol::Pokaz()
{
    m_strona->Pokaz();
    // Has to follow the grid's own `Pokaz`, because painters are assigned by column index and the
    // kind at an index depends on the current column set.
    ustawMalowanie();
    m_strona->Siatka()->table()->viewport()->update();
}

void TStronaSumROgol::ustawMalowanie()
{
    // the grouping columns on a vertical gradient from their key colour down to 95 % of it
    velmo::ReportGridView *siatka = m_strona->Siatka();
    const int kolumny = m_strona->Model()->LiczbaKolumn();
    for (int c = 0; c < kolumny; ++c) {
        const int rodzaj = m_strona->Rodzaj(c);
        if (!EV_ROgol_Sumy::KomorkaGradientowa(rodzaj))
            continue;
        // `rodzaj` is captured by value, as the painter runs long after the loop has ended. Model
        // rows count from 0 and `KomorkaSumy` gets them from 1: with 3 groups, rows 0 to 2 are
        // painted as 1 to 3.
        siatka->setCellPainter(c, [this, rodzaj](QPainter *g, const QStyleOptionViewItem &o,
                                                 const QModelIndex &i) {
            TKomorkaDruku k;
            EV_ROgol_Sumy::KomorkaSumy(rodzaj, i.row() + 1, m_raport.Sumy.Kontekst(m_raport.EksportCSV), k);
            if (i.row() >= int(m_raport.Sumy.Grupy.size()))
                return; // rows past the list are not painted
            velmo::TColor tlo = k.Tlo;
            // The gradient starts from the darkened colour, so a selected cell ends at about 81 %
            // of its key colour (0.85 × 0.95).
            if (o.state & QStyle::State_Selected)
                tlo = Robocze::SkalujKolor(tlo, 85);
            QLinearGradient gr(o.rect.topLeft(), o.rect.bottomLeft());
            gr.setColorAt(0, velmo::toQColor(tlo));
            gr.setColorAt(1, velmo::toQColor(Robocze::SkalujKolor(tlo, 95)));
            g->save();
            g->fillRect(o.rect, gr);
            g->setFont(o.font);
            g->setPen(velmo::toQColor(k.Kolor));
            g->drawText(
                    o.rect.adjusted(2, 0, -2, 0),
                    int(velmo::grid::TModelFunkcjiKomorek::WyrownanieSiatki() | Qt::AlignVCenter),
                    k.Tekst);
            g->restore();
        });
    }
}

void TStronaSumROgol::cbPSObszaryClick()
{
    // All four boxes share this slot, so every flag is copied whichever box was clicked.
    EV_ROgol_Sumy::TGrupowanie &g = m_raport.Sumy.Grupowanie;
    g.Obszary = m_obszary->isChecked();
    g.Identyfikatory = m_identy->isChecked();
    g.Okresy = m_okresy->isChecked();
    g.KrajZagr = m_kraj->isChecked();
    // the grouping needs a new build; until it comes the columns already follow the boxes
    Pokaz();
    // Calling an empty `std::function` would throw, hence the test.
    if (PoZmianieGrupowania)
        PoZmianieGrupowania();
}
