/*
 * Shows the located items of a summary list on the shared preview window, with its own look for
 * the first column and its own marks on the map. UstawPozycje copies the items into m_pozycje and
 * hands the base a source whose position callback reads that copy, while the cell texts come from
 * the caller's routine. The mark drawing reads the same copy, so list and map stay in step as long
 * as both are replaced together.
 */
#include "reporting/ui/operation/EV_PokazNaMapieSzczegPods.h"

#include "core/PomoceVL.h"
#include "core/TColor.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTableView>

using velmo::kolorRGB;
using velmo::toQColor;

TOEV_PokazNaMapieSzczegPods::TOEV_PokazNaMapieSzczegPods(QWidget *parent)
    : TOknoPodgladu(parent, 284, 2)
{
    setObjectName(QStringLiteral("OEV_PokazNaMapieSzczegPods"));
    // Second names for the base's grid and model, not separate objects.
    eSzczegPods = Ekran;
    ModelSzczeg = ModelEkranu;
    eSzczegPods->setObjectName(QStringLiteral("eSzczegPods"));
    // column 0 on its blue gradient whatever the item's own colours
    eSzczegPods->setCellPainter(
            0, [this](QPainter *g, const QStyleOptionViewItem &o, const QModelIndex &i) {
                // The model's row 0 is the provider's row 1, since the provider counts the
                // headings as row 0. Without a provider k keeps its defaults and only the
                // background matters.
                TKomorkaDruku k;
                if (Zrodlo().Komorka)
                    Zrodlo().Komorka(0, i.row() + 1, k);
                g->save();
                PomoceVL::RysujGradient(*g, o.rect, kolorRGB(240, 245, 252),
                                        kolorRGB(197, 213, 235), PomoceVL::GradientOdGory);
                // Alpha 50 of 255 tints the gradient instead of hiding it, and the text is drawn
                // afterwards so that it stays untinted.
                if (o.state & QStyle::State_Selected)
                    g->fillRect(o.rect, QColor(0, 0, 128, 50));
                g->setFont(o.font);
                g->setPen(toQColor(k.Kolor));
                g->drawText(o.rect.adjusted(1, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, k.Tekst);
                g->restore();
            });
}

void TOEV_PokazNaMapieSzczegPods::UstawPozycje(
        std::vector<EV_ROgol_ListaPodsumowania::TRekPozycjaPodsumowania> pozycje,
        TFunkcjaKomorki komorka, int kolumny)
{
    // Filled before ustawZrodlo, because the callback below looks into this member whenever it is
    // called.
    m_pozycje.clear();
    m_pozycje.reserve(pozycje.size());
    for (const auto &p : pozycje)
        m_pozycje.push_back({p.Czas, p.Opis(), p.Dlugosc, p.Szerokosc});
    PodgladNaMapie::TZrodlo z;
    z.Liczba = int(m_pozycje.size());
    z.Kolumny = kolumny;
    z.Komorka = std::move(komorka);
    // Takes a 0-based item index without a range check, so i must be below Liczba. Capturing this
    // ties the source to the window's lifetime.
    z.Pozycja = [this](int i, double &dl, double &szer) {
        const MXGlowneMapaDialogi::TPozycjaPodgladu &p = m_pozycje[std::size_t(i)];
        dl = p.Dlugosc;
        szer = p.Szerokosc;
    };
    ustawZrodlo(std::move(z), int(m_pozycje.size()));
}

void TOEV_PokazNaMapieSzczegPods::ulozKolumny()
{
    eSzczegPods->table()->setColumnWidth(0, 120);
}

// Grid rows count from 1, so the chosen row 3 highlights item 2; row 0 would give -1, which is no
// item.
std::vector<int>
TOEV_PokazNaMapieSzczegPods::rysujZnaki(QPainter &p, QSize bitmapa,
                                        const std::function<QPoint(double, double)> &piksel)
{
    // the items' own marks (time and description), not the shared labels
    MXGlowneMapaDialogi::RysujZnaczniki(p, bitmapa, m_pozycje, WybranyWiersz() - 1, piksel, kula());
    return {};
}
