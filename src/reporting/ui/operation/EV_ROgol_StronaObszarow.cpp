/*
 * Shows the stays in areas and lets the user edit the note of the current one. The grid reads its
 * cells, columns and row count from the report through callbacks, so a changed note appears after
 * Pokaz. Double click and menu entry both lead to Edytujuwag1Click, which copies the note into a
 * dialog and writes it back only after confirmation.
 */
#include "reporting/ui/operation/EV_ROgol_StronaObszarow.h"

#include "core/RoboczeKomunikaty.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/common/WprowadzUwage.h"
#include "reporting/ui/operation/EV_ROgol_StronaWynikow.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

TStronaObszarowROgol::TStronaObszarowROgol(EV_RaportOgolny::TRaport &raport, QWidget *parent)
    : QWidget(parent)
    , m_raport(raport)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_strona = new TStronaWynikowROgol(
            QStringLiteral("ePobytyObs"), m_raport.Obszary.Kolejnosc,
            [this](int rodzaj, int wiersz, TKomorkaDruku &k) {
                EV_ROgol_Obszary::KomorkaObszary(rodzaj, wiersz, m_raport.Obszary.Kontekst(m_raport.EksportCSV), k);
            },
            [this] { return m_raport.Obszary.UlozKolumny(); },
            [this] { return m_raport.Obszary.LiczbaWierszy(); }, this);
    lay->addWidget(m_strona);
    m_strona->PodwojneKlikniecie = [this](int) {
        Edytujuwag1Click();
    };
    m_edytuj = m_strona->Siatka()->contextMenu()->addAction(QStringLiteral("Edytuj uwagę"), this,
                                                            [this] { Edytujuwag1Click(); });
    m_edytuj->setObjectName(QStringLiteral("Edytujuwag1"));
    // A replaceable default: Edytujuwag1Click ignores the returned code and looks at the dialog's
    // Wynik.
    PokazDialog = [](QDialog &d) {
        return d.exec();
    };
}

void TStronaObszarowROgol::Pokaz()
{
    m_strona->Pokaz();
    // the notes take the room the other columns leave
    const int uwagi = m_raport.Obszary.Kolejnosc.PozycjaKolumny(EV_ROgol_Obszary::kKolumnaUwag);
    // The notes column may be absent from the chosen column order or lie beyond the model's
    // columns; nothing is stretched then.
    if (uwagi >= 0 && uwagi < m_strona->Model()->LiczbaKolumn()) {
        QHeaderView *h = m_strona->Siatka()->table()->horizontalHeader();
        // The width of column 0 is taken before the fitting and put back afterwards, unless the
        // notes themselves stand there.
        const int pierwsza = h->sectionSize(0);
        m_strona->Siatka()->fitColumns(uwagi);
        if (uwagi != 0)
            h->resizeSection(0, pierwsza);
    }
    m_strona->Siatka()->table()->viewport()->update();
}

int TStronaObszarowROgol::BiezacyWiersz() const
{
    const QModelIndex i = m_strona->Siatka()->table()->currentIndex();
    if (!i.isValid())
        return 0;
    // Translates the view's row to the model's row, as the two can differ behind a proxy. Model
    // row 0 is reported as 1, which leaves 0 free for "no row".
    const QModelIndex s
            = m_strona->Siatka()->proxy() ? m_strona->Siatka()->proxy()->mapToSource(i) : i;
    return s.isValid() ? s.row() + 1 : 0;
}

bool TStronaObszarowROgol::Edytujuwag1Click()
{
    EV_ROgol_Obszary::TRekPobytObszaru *w = m_raport.Obszary.Wiersz(BiezacyWiersz());
    if (!w)
        return false;
    TOWprowadzUwage d(this);
    d.RodzajRaportu = EV_ROgol_Obszary::kRodzajUwag;
    d.UstawTekst(w->Uwaga);
    // A stored colour of 0 counts as not set, so the dialog keeps its own default colour.
    if (w->KolorNapisuUwagi != 0)
        d.KolorNapisu = w->KolorNapisuUwagi;
    if (w->KolorTlaUwagi != 0)
        d.KolorTla = w->KolorTlaUwagi;
    PokazDialog(d);
    if (d.Wynik != 1)
        return false;
    if (!EV_ROgol_Obszary::ZapiszUwage(*w, d.Tekst(), d.KolorNapisu, d.KolorTla,
                                       m_raport.Obszary.SN))
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie można zapisać uwagi"),
                               QStringLiteral("Błąd"));
    Pokaz();
    return true;
}
