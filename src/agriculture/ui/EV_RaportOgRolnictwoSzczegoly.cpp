/*
 * Shows in one grid the details behind the row last clicked in three other lists, and puts a box
 * of temperature controls above it. A click first stores the row's id or period in a member; the
 * handler then has Lista rebuild itself, and WypelnijSzczegoly copies Lista into the grid's model.
 * Data of the surrounding window comes in through std::function members, which are tested before
 * they are called here, so the panel also works before they are set. The handlers can be called
 * from code too and then use the ids stored earlier.
 */
#include "agriculture/ui/EV_RaportOgRolnictwoSzczegoly.h"

#include "reporting/ui/output/ReportGridView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

using SzczModel = velmo::grid::RowTableModel<TPodsOgSzczegItem>;

enum SzczKolumna : int { SzczCzas = 0, SzczOpis = 1, SzczLokalizacja = 2 };

std::vector<SzczModel::Column> szczKolumny()
{
    std::vector<SzczModel::Column> k;
    // raw captures the member pointer by value, so the column still reads its field after dodaj
    // and szczKolumny have returned.
    const auto dodaj = [&k](int id, const QString &podpis, int szerokosc,
                            QString TPodsOgSzczegItem::*pole) {
        SzczModel::Column c;
        c.spec.id = id;
        c.spec.caption = podpis;
        c.spec.widthHint = szerokosc;
        c.raw = [pole](const TPodsOgSzczegItem &w) -> QVariant { return w.*pole; };
        k.push_back(std::move(c));
    };
    dodaj(SzczCzas, QStringLiteral("Czas"), 120, &TPodsOgSzczegItem::Czas);
    dodaj(SzczOpis, QStringLiteral("Opis"), 200, &TPodsOgSzczegItem::Opis);
    dodaj(SzczLokalizacja, QStringLiteral("Lokalizacja"), 260, &TPodsOgSzczegItem::Lokalizacja);
    return k;
}

} // namespace

TOQarn_SzczegolyPods::TOQarn_SzczegolyPods(velmo::ReportGridView *cxSzczegPods, QObject *parent)
    : QObject(parent)
    , m_siatka(cxSzczegPods)
{
    setObjectName(QStringLiteral("TOQarn_SzczegolyPods"));
    m_model = new SzczModel(szczKolumny(), this);
    // a detail's own colours; 0 leaves the grid's
    m_model->setRowColours([](const TPodsOgSzczegItem &w) {
        velmo::grid::RowColours c;
        if (w.Tlo != 0)
            c.background = w.Tlo;
        if (w.Napis != 0)
            c.text = w.Napis;
        return c;
    });
    m_siatka->setModel(m_model);
    m_siatka->applyLayout();

    // "Raportowanie temperatury:" above the details
    QWidget *strona = m_siatka->parentWidget();
    m_temperatura = new QGroupBox(QStringLiteral("Raportowanie temperatury:"), strona);
    m_temperatura->setObjectName(QStringLiteral("gbTemperatura"));
    auto *tl = new QHBoxLayout(m_temperatura);
    tl->setContentsMargins(6, 2, 6, 2);
    m_podglad = new QPushButton(QStringLiteral("Podgląd temperatury"), m_temperatura);
    m_podglad->setObjectName(QStringLiteral("bPodgladTemperatury"));
    tl->addWidget(m_podglad);
    tl->addWidget(new QLabel(QStringLiteral("Nie częściej niż:"), m_temperatura));
    m_nieCzesciej = new QLineEdit(QStringLiteral("3"), m_temperatura);
    m_nieCzesciej->setObjectName(QStringLiteral("eNieCzesciej"));
    m_nieCzesciej->setMaximumWidth(50);
    tl->addWidget(m_nieCzesciej);
    m_alarmy = new QCheckBox(QStringLiteral("Również alarmy"), m_temperatura);
    m_alarmy->setObjectName(QStringLiteral("cbPodgladTempAlarm"));
    tl->addWidget(m_alarmy);
    tl->addStretch(1);
    // The box takes the grid's own index and so pushes the grid below it; when the grid is not a
    // direct item of the layout, indexOf gives -1 and the box goes to the end.
    if (auto *lay = strona ? qobject_cast<QBoxLayout *>(strona->layout()) : nullptr) {
        const int i = lay->indexOf(m_siatka);
        lay->insertWidget(i < 0 ? lay->count() : i, m_temperatura);
    }
    connect(m_podglad, &QPushButton::clicked, this, &TOQarn_SzczegolyPods::PodgladTemperatury);
    // Needs the model and the grid in place, because it already fills them: the panel starts with
    // the single empty row.
    Zresetuj();
}

void TOQarn_SzczegolyPods::Podlacz(velmo::ReportGridView *cxPodsOg,
                                   velmo::ReportGridView *cxPodsOgWe,
                                   velmo::ReportGridView *cxOkrZ)
{
    // QTableView::clicked comes only for a click on a cell: the data rows
    if (cxPodsOg)
        connect(cxPodsOg->table(), &QTableView::clicked, this,
                [this, cxPodsOg](const QModelIndex &i) {
                    const int r = cxPodsOg->modelRowAt(i.row());
                    // The id is stored before the handler runs, because cxPodsOgClick reads
                    // m_idParametru and uses the index only to check the hit.
                    m_idParametru = r >= 0 && IdParametru ? IdParametru(r) : -1;
                    cxPodsOgClick(cxPodsOg->table(), &i);
                });
    if (cxPodsOgWe)
        connect(cxPodsOgWe->table(), &QTableView::clicked, this,
                [this, cxPodsOgWe](const QModelIndex &i) {
                    const int r = cxPodsOgWe->modelRowAt(i.row());
                    m_idLinii = r >= 0 && IdLinii ? IdLinii(r) : -1;
                    cxPodsOgWeClick(cxPodsOgWe->table(), &i);
                });
    if (cxOkrZ)
        connect(cxOkrZ->table(), &QTableView::clicked, this, [this, cxOkrZ](const QModelIndex &i) {
            const int r = cxOkrZ->modelRowAt(i.row());
            // The row number is the period number: row 2 is period 2. Row 0 and a failed lookup
            // both give 0, for which kontekst() leaves Okres empty.
            m_okres = r > 0 ? r : 0;
            cxOkrZClick(cxOkrZ->table(), &i);
        });
}

// A null sender marks a call from code: liczy(nullptr, nullptr) is true, while a sender without a
// hit gives false.
bool TOQarn_SzczegolyPods::liczy(QObject *sender, const QModelIndex *hit)
{
    // from code always; from a list only when the click hit a data row
    return !sender || (hit && hit->isValid());
}

Qarn_ROgRol_Szczegoly::TKontekstSzczegolow TOQarn_SzczegolyPods::kontekst() const
{
    Qarn_ROgRol_Szczegoly::TKontekstSzczegolow k;
    if (Kontekst)
        k = Kontekst();
    // Okres is overwritten even when Kontekst() has filled it, so the chosen period has one
    // source, m_okres.
    k.Okres = m_okres > 0 && NazwaOkresu ? NazwaOkresu(m_okres) : QString();
    if (WejStandardowe)
        k.WejStandardowe = WejStandardowe();
    return k;
}

// Only stores the three values; nothing is shown until a handler or WypelnijSzczegoly is called.
void TOQarn_SzczegolyPods::UstawFokus(int idParametru, int idLinii, int okres)
{
    m_idParametru = idParametru;
    m_idLinii = idLinii;
    m_okres = okres > 0 ? okres : 0;
}

void TOQarn_SzczegolyPods::cxPodsOgClick(QObject *sender, const QModelIndex *hit)
{
    if (!liczy(sender, hit))
        return;
    // When KlikParametru returns false the panel keeps what it shows.
    if (Lista.KlikParametru(m_idParametru, kontekst(), KodLicznika))
        WypelnijSzczegoly();
}

void TOQarn_SzczegolyPods::cxPodsOgWeClick(QObject *sender, const QModelIndex *hit)
{
    if (!liczy(sender, hit))
        return;
    const Qarn_ROgRol_Szczegoly::TSzczegolyPods::TLinieWejsc l
            = LinieWejsc ? LinieWejsc() : Qarn_ROgRol_Szczegoly::TSzczegolyPods::TLinieWejsc{};
    if (Lista.KlikWejscia(m_idLinii, l, kontekst()))
        WypelnijSzczegoly();
    // Runs whatever KlikWejscia returned, and after the fill, which may have put the old focus
    // back.
    zapomnijFokusSzczegolu();
}

void TOQarn_SzczegolyPods::cxOkrZClick(QObject *sender, const QModelIndex *hit)
{
    if (!liczy(sender, hit))
        return;
    zapomnijFokusSzczegolu();
    // The lists are refilled first, because cxPodsOgWeClick below asks LinieWejsc for the input
    // lines again.
    if (WypelnijDlaOkresu)
        WypelnijDlaOkresu(m_okres);
    // the input line's details are rebuilt for the new period
    Lista.Rodzaj = 0;
    // Without a sender the call passes liczy and works on m_idLinii as it stands at this moment.
    cxPodsOgWeClick();
}

void TOQarn_SzczegolyPods::PodgladTemperatury()
{
    Lista.PodgladTemperatury(m_nieCzesciej->text(), m_alarmy->isChecked(), kontekst());
    WypelnijSzczegoly();
}

int TOQarn_SzczegolyPods::FokusSzczegolu() const
{
    const QModelIndex c = m_siatka->table()->currentIndex();
    if (!c.isValid())
        return 0;
    const int r = m_siatka->modelRowAt(c.row());
    // Model row 0 is detail 1. The placeholder row of an empty list gives 0, since row 0 is not
    // below a count of 0.
    return r >= 0 && r < Lista.Liczba() ? r + 1 : 0;
}

void TOQarn_SzczegolyPods::zapomnijFokusSzczegolu()
{
    if (QItemSelectionModel *s = m_siatka->table()->selectionModel())
        s->clear();
}

void TOQarn_SzczegolyPods::WypelnijSzczegoly()
{
    // Read before setRows replaces the rows the current index points into. Lista already holds the
    // new details, so the old row is checked against the new count: row 4 with three new details
    // gives 0.
    const int fokus = FokusSzczegolu();
    const bool wejStandardowe = WejStandardowe ? WejStandardowe() : true;
    std::vector<TPodsOgSzczegItem> wiersze;
    wiersze.reserve(size_t(Lista.LiczbaWezlow));
    for (int a = 1; a <= Lista.Liczba(); ++a) {
        TPodsOgSzczegItem w;
        w.Id = a;
        // The first detail that is refused ends the list. No gaps arise, so model row r stays
        // detail r + 1, as FokusSzczegolu assumes.
        if (!Lista.WierszSzczegolu(a, wejStandardowe, w.Czas, w.Opis, w.Lokalizacja))
            break;
        const Qarn_ROgRol_Szczegoly::TRekSzczegolPods *p = Lista.Pozycja(a);
        w.Napis = p->KolorNapisu;
        w.Tlo = p->KolorTla;
        w.Znacznik = p->Cieniowanie;
        wiersze.push_back(std::move(w));
    }
    // an empty list shows one empty node
    if (wiersze.empty())
        wiersze.emplace_back();
    m_model->setRows(std::move(wiersze));
    m_siatka->fitColumns(SzczLokalizacja);
    if (fokus > 0 && fokus <= Lista.Liczba()) {
        // Details count from 1 and model rows from 0; a negative view row means the detail is not
        // in the view, and the focus is then left alone.
        const int v = m_siatka->viewRowOfModelRow(fokus - 1);
        if (v >= 0)
            m_siatka->table()->setCurrentIndex(m_siatka->table()->model()->index(v, 0));
    }
    if (PoWypelnieniu)
        PoWypelnieniu();
}

void TOQarn_SzczegolyPods::Zresetuj()
{
    Lista.Zresetuj();
    WypelnijSzczegoly();
}
