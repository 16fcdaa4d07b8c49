/*
 * Builds a three-page options dialog in its constructor and keeps dependent controls enabled in
 * step with their switches. Each control is created under its option name, and the rest of the
 * code finds it again by that name in Przelaczniki or Pola, so the strings here must match
 * exactly. Switch changes run odswiez, which only enables or disables controls. The file paths and
 * the prepared form values pass through the base class and its record Opcje. A template is applied
 * by filling the form, saving it and loading it back, in that order.
 */
#include "agriculture/ui/Qarn_EV_ROgol_Opcje.h"

#include "core/ui/DialogLayout.h"
#include "core/ui/GradientPanel.h"
#include "reporting/ui/operation/EV_ROgol_Opcje_MinTObs.h"
#include "reporting/ui/output/OptionControls.h"
#include "shell/SzablonyOpcji.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Names of the four edits that odswiez switches together with cbProgiJazd. Each must also be
// created by the constructor, because odswiez dereferences the lookup result without a null check.
const char *const kQarnOpcjeProgi[]
        = {"eJazdaProg1", "eJazdaProg2", "eJazdaProgT1", "eJazdaProgT2"};
// The two edits that follow cbNiedopOkrAutoWykryw; the same rule holds, a name without a created
// control would give a null pointer in odswiez.
const char *const kQarnOpcjeOkres[] = {"eNiedopOkrMinOkr", "eNiedopOkrMaxRozb"};

} // namespace

// The order matters: first the pages with their controls, then the connections that look controls
// up by name, and PokazOpcje at the very end.
TOQarn_EV_ROgol_Opcje::TOQarn_EV_ROgol_Opcje(QWidget *parent)
    : EventReportOptionsDialog(
            parent, QStringLiteral("Nie udało się zapisać opcji raportu (RapRolnictwo_Opcje.cfg)."))
    , ZrodloObszarow(&Qarn_EV_ROgol_Opcje::PrzygotowaneObszary)
{
    setObjectName(QStringLiteral("TOQarn_EV_ROgol_Opcje"));
    QVBoxLayout *body = velmo::dialogBody(this, 10, 8);
    QWidget *panel = body->parentWidget();
    m_strony = new QTabWidget(panel);
    m_strony->setObjectName(QStringLiteral("PageControl1"));
    body->addWidget(m_strony, 1);

    // Both helpers below hand this table to the base class, which keeps the new control in
    // Przelaczniki or Pola under the given name. Later lookups depend on that.
    const std::vector<velmo::OptionField> &pola = PolaOpcjiRolnictwo();
    auto cb = [this, &pola](QWidget *owner, const char *name) {
        return dodajPrzelacznik(owner, pola, name);
    };
    auto ed = [this, &pola](QWidget *owner, QGridLayout *grid, int row, const char *name) {
        return dodajPole(owner, grid, row, pola, name);
    };
    // Puts the title in row 0, the items from row 1 down, and gives the stretch to the first row
    // after them. With the 14 event boxes the items take rows 1 to 14 and row 15 stretches.
    auto column = [](QGridLayout *grid, int col, const QString &title, QWidget *owner,
                     const std::vector<QWidget *> &items) {
        grid->addWidget(velmo::columnTitle(title, owner), 0, col);
        int row = 1;
        for (QWidget *w : items)
            grid->addWidget(w, row++, col);
        grid->setRowStretch(row, 1);
    };

    // --- "Analiza": the boxes of "Analizuj:"
    {
        QVBoxLayout *lay = velmo::optionPage(m_strony, QStringLiteral("Analiza"));
        QWidget *strona = lay->parentWidget();
        auto *analiza = new QGroupBox(QStringLiteral("Analizuj:"), strona);
        auto *ga = new QGridLayout(analiza);
        ga->setHorizontalSpacing(18);
        ga->setVerticalSpacing(2);
        column(ga, 0, QStringLiteral("Zdarzenia"), analiza,
               {cb(analiza, "cbJazda"), cb(analiza, "cbObszar"), cb(analiza, "cbIdent"),
                cb(analiza, "cbOkres"), cb(analiza, "cbTankowania"), cb(analiza, "cbUbytki"),
                cb(analiza, "cbTemp"), cb(analiza, "cbRPMMax"), cb(analiza, "cbMaxV"),
                cb(analiza, "cbKrajZagr"), cb(analiza, "cbSkokLKM"), cb(analiza, "cbSkokLPAL"),
                cb(analiza, "cbPomiarOkresowy"), cb(analiza, "cbObrotyJalowe")});
        std::vector<QWidget *> wejscia;
        // Makes cbLiniaIn1 to cbLiniaIn12. The temporary byte array lives until the end of the
        // full expression, so the pointer stays valid during the call to cb but not after it.
        for (int n = 1; n <= 12; ++n)
            wejscia.push_back(
                    cb(analiza, QStringLiteral("cbLiniaIn%1").arg(n).toLatin1().constData()));
        column(ga, 1, QStringLiteral("Aktywacje wejść"), analiza, wejscia);
        QCheckBox *autoAdres = cb(analiza, "cbAutoAdres");
        autoAdres->setContentsMargins(16, 0, 0, 0);
        column(ga, 2, QStringLiteral("Kolumny szczegółów"), analiza,
               {cb(analiza, "cbPozycja"), autoAdres, cb(analiza, "cbZdarzenie"),
                cb(analiza, "cbStan"), cb(analiza, "cbPaliwo"), cb(analiza, "cbLicznik"),
                cb(analiza, "cbLicznikPal"), cb(analiza, "cbTemp1"), cb(analiza, "cbTemp2"),
                cb(analiza, "cbNapiecie")});
        // Column 3 holds no boxes; it takes the spare width, so the three filled columns stay
        // together on the left.
        ga->setColumnStretch(3, 1);
        bWszystko = velmo::dialogButton(QStringLiteral("Wszystko"), analiza);
        bNic = velmo::dialogButton(QStringLiteral("Nic"), analiza);
        // Row 16 lies below the longest column and its stretch row 15. A column of 16 or more
        // items would run into these buttons, so this number has to grow with the lists.
        ga->addLayout(velmo::buttonRowLeft({bWszystko, bNic}), 16, 0, 1, 4);
        lay->addWidget(analiza);
        lay->addStretch(1);
    }

    // --- "Obliczenia": distance, inputs, summaries, costs
    {
        QVBoxLayout *lay = velmo::optionPage(m_strony, QStringLiteral("Obliczenia"));
        QWidget *strona = lay->parentWidget();
        auto [left, right] = velmo::twoColumns(lay);
        left->addWidget(dodajLicznikKilometrow(strona));

        auto *wej = new QGroupBox(QStringLiteral("Rodzaj wejść"), strona);
        auto *gw = new QVBoxLayout(wej);
        gw->setSpacing(2);
        // A button group is exclusive by default, so checking one kind of input clears the other.
        // The dialog owns the group and deletes it with itself.
        auto *rodzaj = new QButtonGroup(this);
        QRadioButton *wirt = dodajRadio(wej, QStringLiteral("cbWejWirtualne"),
                                        QStringLiteral("Wirtualne/komponenty"));
        QRadioButton *std_ = dodajRadio(wej, QStringLiteral("cbWejStandardowe"),
                                        QStringLiteral("Standardowe"));
        rodzaj->addButton(wirt);
        rodzaj->addButton(std_);
        gw->addWidget(wirt);
        gw->addWidget(std_);
        gw->addWidget(cb(wej, "cbNiezdefiniowaneWejscia"));
        left->addWidget(wej);

        auto *inne = new QGroupBox(QStringLiteral("Inne"), strona);
        auto *gi = new QVBoxLayout(inne);
        gi->setSpacing(2);
        gi->addWidget(cb(inne, "cbDlaKierowcyBrakTank"));
        gi->addWidget(cb(inne, "cbBrakOFFWe"));
        left->addWidget(inne);
        left->addStretch(1);

        auto *sumy = new QGroupBox(QStringLiteral("Podsumowania"), strona);
        auto *gs = new QVBoxLayout(sumy);
        gs->setSpacing(2);
        for (const char *n :
             {"cbUwzgledniajBrakiLKM", "cbNieUwzgledniajSkokowLKM", "cbNieUwzgledniajSkokowLPal",
              "cbNieUwzgledniajKorLKM", "cbBrakiLKMBrakWysw"})
            gs->addWidget(cb(sumy, n));
        right->addWidget(sumy);

        auto [koszty, gk] = velmo::fieldGroup(right, QStringLiteral("Koszty"), strona, -1);
        ed(koszty, gk, 0, "eKosztPaliwa");
        ed(koszty, gk, 1, "eOdplatnosc");
        // A separate group, so this choice is independent of the kind of inputs on the left.
        auto *odpl = new QButtonGroup(this);
        QRadioButton *praca = dodajRadio(koszty, QStringLiteral("rbOdplatnoscPraca"),
                                         QStringLiteral("Za pracę"));
        QRadioButton *pozostale = dodajRadio(koszty, QStringLiteral("rbOdplatnoscPozostale"),
                                             QStringLiteral("Za pozostałe"));
        odpl->addButton(praca);
        odpl->addButton(pozostale);
        auto *odplRow = new QHBoxLayout();
        odplRow->addWidget(praca);
        odplRow->addWidget(pozostale);
        odplRow->addStretch(1);
        // The pair shares one row across all four grid columns, under the two edits in rows 0 and
        // 1.
        gk->addLayout(odplRow, 2, 0, 1, 4);
        right->addStretch(1);
    }

    // --- "Obszary i jazdy": area stays, drives and their thresholds, the period check
    {
        QVBoxLayout *lay = velmo::optionPage(m_strony, QStringLiteral("Obszary i jazdy"));
        QWidget *strona = lay->parentWidget();
        auto [left, right] = velmo::twoColumns(lay);

        auto [obszary, go]
                = velmo::fieldGroup(left, QStringLiteral("Pobyty w obszarach"), strona, 2);
        go->addWidget(cb(obszary, "cbPominObsZACC"), 0, 0, 1, 4);
        go->addWidget(cb(obszary, "cbPobytyObs_RQ"), 1, 0, 1, 4);
        go->addWidget(cb(obszary, "cbUwzgledniajZeroweDystanse"), 2, 0, 1, 4);
        // This row has to supply cbMinTObs1 and bUstal: nothing else in this constructor body
        // creates them, and odswiez and ZaznaczAnalize use them unchecked.
        go->addLayout(dodajMinCzasy(obszary, pola), 3, 0, 1, 4);
        ed(obszary, go, 4, "eMinCzasOpuszczenia");

        auto [okres, gd] = velmo::fieldGroup(left, QStringLiteral("Dopasowanie okresu"), strona);
        gd->addWidget(cb(okres, "cbNiedopOkrAutoWykryw"), 0, 0, 1, 4);
        ed(okres, gd, 1, "eNiedopOkrMinOkr");
        ed(okres, gd, 2, "eNiedopOkrMaxRozb");
        left->addStretch(1);

        auto [jazdy, gj] = velmo::fieldGroup(right, QStringLiteral("Jazdy"), strona);
        ed(jazdy, gj, 0, "eJazdaMinV");
        // Switches the four edits in rows 2 to 5. On screen each threshold stands next to its T
        // partner; the order in kQarnOpcjeProgi differs, which is harmless as all four get the
        // same state.
        gj->addWidget(cb(jazdy, "cbProgiJazd"), 1, 0, 1, 4);
        ed(jazdy, gj, 2, "eJazdaProg1");
        ed(jazdy, gj, 3, "eJazdaProgT1");
        ed(jazdy, gj, 4, "eJazdaProg2");
        ed(jazdy, gj, 5, "eJazdaProgT2");
        right->addStretch(1);
    }

    dodajOKAnuluj(body, panel);

    // "Ustal" over the prepared areas: an area already listed takes its new minutes (0 too), a
    // new one is added only above 0; the per-area file is written at the next save
    edytujMinCzasy = [this](TRekListaIndeks<TRekMinCzasObszaru> &lista) {
        // Runs long after the constructor has returned, so it captures only the dialog and no
        // locals. ZrodloObszarow is asked at each call, so a source replaced later takes effect;
        // an empty one gives an empty list of areas.
        velmo::editMinimumStays(this, lista,
                                ZrodloObszarow ? ZrodloObszarow() : std::vector<velmo::AreaName>());
    };

    connect(bWszystko, &QPushButton::clicked, this, [this] { ZaznaczAnalize(true); });
    connect(bNic, &QPushButton::clicked, this, [this] { ZaznaczAnalize(false); });
    // The three switches that other controls depend on. The lookup needs them created already, so
    // this loop must stay below the pages.
    for (const char *n : {"cbMinTObs1", "cbProgiJazd", "cbNiedopOkrAutoWykryw"})
        connect(Przelaczniki.value(QString::fromLatin1(n)), &QCheckBox::toggled, this,
                &TOQarn_EV_ROgol_Opcje::odswiez);

    // Comes after the connections, so a switch that changes here already reaches odswiez. In this
    // constructor body a virtual call also resolves to this class's odswiez, which it would not do
    // in the base constructor.
    PokazOpcje();
}

// Only records the two paths; nothing is read here, so the caller has to load afterwards to see
// the contents of the new files.
void TOQarn_EV_ROgol_Opcje::UstawPliki(const QString &plikOpcji, const QString &plikObszarow)
{
    Opcje.PlikOpcji = plikOpcji;
    Opcje.PlikObszarow = plikObszarow;
}

void TOQarn_EV_ROgol_Opcje::ZaznaczAnalize(bool wlacz)
{
    for (const QString &n : PrzelacznikiAnalizyRolnictwo()) {
        // A listed name without a box in this dialog is skipped, unlike cbMinTObs1 below, which
        // must exist.
        if (QCheckBox *b = Przelaczniki.value(n))
            b->setChecked(wlacz);
    }
    // Cleared for both buttons, so "Wszystko" switches the minimum stays off as well and leaves
    // "Ustal" disabled.
    Przelaczniki.value(QStringLiteral("cbMinTObs1"))->setChecked(false);
    // Called directly because setChecked emits toggled only on a real change: if cbMinTObs1 was
    // already clear, no signal would come from it.
    odswiez();
}

// Works out every state afresh from the switches, so it can run at any time and any number of
// times. The disabled edits keep their text.
void TOQarn_EV_ROgol_Opcje::odswiez()
{
    bUstal->setEnabled(Przelaczniki.value(QStringLiteral("cbMinTObs1"))->isChecked());
    const bool progi = Przelaczniki.value(QStringLiteral("cbProgiJazd"))->isChecked();
    for (const char *n : kQarnOpcjeProgi)
        Pola.value(QString::fromLatin1(n))->setEnabled(progi);
    const bool okres = Przelaczniki.value(QStringLiteral("cbNiedopOkrAutoWykryw"))->isChecked();
    for (const char *n : kQarnOpcjeOkres)
        Pola.value(QString::fromLatin1(n))->setEnabled(okres);
}

// Takes the values from the controls as they stand now, saved or not. The qualified name is
// needed, since the plain one would find this one-argument member.
void TOQarn_EV_ROgol_Opcje::ZapiszDoSzablonu(velmo::OptionTemplates &szablony) const
{
    Qarn_EV_ROgol_Opcje::ZapiszDoSzablonu(Formularz(), szablony);
}

// The form must be saved before Wczytaj, which would otherwise replace the template's values with
// the old file contents. After a failed write the reload therefore shows what the files still
// hold.
void TOQarn_EV_ROgol_Opcje::WczytajZSzablonu(velmo::OptionTemplates &szablony)
{
    UstawFormularz(Qarn_EV_ROgol_Opcje::FormularzZSzablonu(szablony));
    ZapiszZKomunikatem(); // the template is applied through the files: a failed write is told
    Wczytaj();
}
