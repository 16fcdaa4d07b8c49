/*
 * Runs an options dialog over two separate sets of data. Rekord is loaded and saved here, while
 * the map choices live in the controls and pass through MapaZRekordu and MapaDoRekordu. FormShow
 * copies Rekord to its controls at each show event, the colour buttons change Rekord directly, and
 * Button1Click collects the remaining values and saves. Both OK and cancel end in done, which
 * reads Rekord from storage again, so colours picked but not saved are dropped.
 */
#include "tracking/ui/SMW_Opcje.h"

#include "core/Oglowny.h"
#include "core/ui/DialogLayout.h"
#include "tracking/ui/OpcjeOgonow.h"
#include "tracking/ui/OpcjeWyroznianiaPostoju.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The swatch has the same 36 x 16 size as the icon size set on the colour buttons.
QPixmap probka(velmo::TColor c)
{
    QPixmap p(36, 16);
    p.fill(QColor::fromRgb(velmo::toQRgb(c)));
    QPainter g(&p);
    g.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, so the - 1
    // keeps the frame on the last pixels, 35 and 15, instead of just outside the pixmap.
    g.drawRect(0, 0, p.width() - 1, p.height() - 1);
    return p;
}

// Builds a list of checkable items, owned by the list widget. An item's position is its identity:
// the records store the ticks by index, not by text.
QListWidget *lista(QWidget *p, const char *nazwa, const QStringList &pozycje)
{
    auto *l = new QListWidget(p);
    l->setObjectName(QString::fromLatin1(nazwa));
    for (const QString &t : pozycje) {
        auto *it = new QListWidgetItem(t, l);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // An item shows no check box until it has a check state, so the flag alone is not enough.
        it->setCheckState(Qt::Unchecked);
    }
    return l;
}

} // namespace

TOSMW_Opcje::TOSMW_Opcje(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OSMW_Opcje"));
    setWindowTitle(QStringLiteral("Opcje"));
    // Default colour picker. A cancelled dialog returns an invalid colour, which becomes nullopt
    // and leaves the old colour in place. The member is looked up at each click, so an owner may
    // replace it after construction.
    WybierzKolor = [this](velmo::TColor c) -> std::optional<velmo::TColor> {
        const QColor k = QColorDialog::getColor(QColor::fromRgb(velmo::toQRgb(c)), this);
        if (!k.isValid())
            return std::nullopt;
        return velmo::kolorRGB(k.red(), k.green(), k.blue());
    };
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);
    auto [lewa, prawa] = velmo::twoColumns(lay, 14);

    auto *czas = new QHBoxLayout;
    czas->addWidget(new QLabel(QStringLiteral("Czas ważności informacji komunikatora:"), this));
    eCzasWazRQ = new QLineEdit(QStringLiteral("60"), this);
    eCzasWazRQ->setMaximumWidth(50);
    czas->addWidget(eCzasWazRQ);
    czas->addWidget(new QLabel(QStringLiteral("min."), this));
    czas->addStretch(1);
    lewa->addLayout(czas);

    auto *tablice = new QGridLayout;
    // Adds one row of the grid: label, sample plate, background button, text button. The pointers
    // are taken by reference because the helper creates the widgets and stores them in the members
    // passed in.
    const auto tablica = [this, tablice](int r, const QString &opis, QLineEdit *&e, QPushButton *&tlo,
                                         QPushButton *&napis) {
        e = new QLineEdit(QStringLiteral("WX 1234A"), this);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignCenter);
        e->setMaximumWidth(110);
        tlo = new QPushButton(this);
        napis = new QPushButton(this);
        for (QPushButton *b : {tlo, napis}) {
            b->setFlat(true);
            b->setIconSize(QSize(36, 16));
        }
        tablice->addWidget(new QLabel(opis, this), r, 0);
        tablice->addWidget(e, r, 1);
        tablice->addWidget(tlo, r, 2);
        tablice->addWidget(napis, r, 3);
    };
    tablica(0, QStringLiteral("Rejestracja wyświetlana"), eRWysw, imrWyswTlo, ImRWyswNap);
    tablica(1, QStringLiteral("Rejestracja wybrana"), eRWybr, imrWybrTlo, ImRWybrNap);
    lewa->addLayout(tablice);
    // Changes the given field of Rekord at once, without waiting for OK, and redraws the swatches
    // and sample plates. Nothing is written to storage here.
    const auto kolor = [this](velmo::TColor &c) {
        if (const auto k = WybierzKolor(c)) {
            c = *k;
            pokazKolory();
        }
    };
    // These lambdas hold their own copy of kolor, which is a local of the constructor and is gone
    // by the time a button is clicked.
    connect(imrWyswTlo, &QPushButton::clicked, this, [this, kolor] { kolor(Rekord.WyswTlo); });
    connect(ImRWyswNap, &QPushButton::clicked, this, [this, kolor] { kolor(Rekord.WyswNapis); });
    connect(imrWybrTlo, &QPushButton::clicked, this, [this, kolor] { kolor(Rekord.WybrTlo); });
    connect(ImRWybrNap, &QPushButton::clicked, this, [this, kolor] { kolor(Rekord.WybrNapis); });

    rbTPrac_PoczD = new QRadioButton(QStringLiteral("Czas pracy liczony od początku doby"), this);
    rbTPrac_24 = new QRadioButton(QStringLiteral("Czas pracy liczony za ostatnie 24h"), this);
    lewa->addWidget(rbTPrac_PoczD);
    lewa->addWidget(rbTPrac_24);
    cbLKM = new QCheckBox(QStringLiteral("Wyświetlaj licznik kilometrów na liście pojazdów"), this);
    cbCzasPoprPoz = new QCheckBox(QStringLiteral("Czas poprawnej pozycji na liście pojazdów"), this);
    cbRejestracja = new QCheckBox(QStringLiteral("Zamiast symboli pojazdów wyświetlaj rejestrację"), this);
    cbRejestracja->setToolTip(QStringLiteral(
            "Zmienia sposób wyświetlania pojazdów na tryb z priorytetem numeru rejestracyjnego"));
    cbBlokNazwaPoj = new QCheckBox(QStringLiteral("Zablokuj kolumnę z nazwą pojazdu"), this);
    for (QCheckBox *c : {cbLKM, cbCzasPoprPoz, cbRejestracja, cbBlokNazwaPoj})
        lewa->addWidget(c);

    auto *mapa = new QGroupBox(QStringLiteral("Pokazuj na mapie: "), this);
    auto *mg = new QGridLayout(mapa);
    cbObszary = new QCheckBox(QStringLiteral("Obszary"), mapa);
    eSkalaObs = new QLineEdit(QStringLiteral("8"), mapa);
    eSkalaObs->setToolTip(QStringLiteral("Od jakiej skali będą pokazywane obszary"));
    eSkalaObs->setMaximumWidth(40);
    // Same limit as the left(20) in MapaDoRekordu; the two should change together.
    eSkalaObs->setMaxLength(20);
    auto *skala = new QHBoxLayout;
    skala->addWidget(new QLabel(QStringLiteral("Od skali:"), mapa));
    skala->addWidget(eSkalaObs);
    skala->addStretch(1);
    cbobszarys = new QCheckBox(QStringLiteral("Stałe"), mapa);
    cbStrefy = new QCheckBox(QStringLiteral("Strefy"), mapa);
    cbNazwyObs = new QCheckBox(QStringLiteral("Nazwy obszarów"), mapa);
    cbDrogiPlatne = new QCheckBox(QStringLiteral("Drogi płatne"), mapa);
    cbKorytarze = new QCheckBox(QStringLiteral("Korytarze"), mapa);
    cbDanePojazdow = new QCheckBox(QStringLiteral("Dane pojazdów"), mapa);
    cbDaneRQ1 = new QCheckBox(QStringLiteral("Dane Komunikatora RQ"), mapa);
    cbDaneTacho = new QCheckBox(QStringLiteral("Dane z tachografu"), mapa);
    cbNotkiPoj = new QCheckBox(QStringLiteral("Notatki"), mapa);
    cbOgony = new QCheckBox(QStringLiteral("Ślady"), mapa);
    cbWyrPost = new QCheckBox(QStringLiteral("Postoje"), mapa);
    mg->addWidget(cbObszary, 0, 0);
    mg->addLayout(skala, 0, 1);
    // The order here decides the place in the grid, two to a row, below the row taken by the areas
    // box and the scale. Index 3 lands in row 1 + 3 / 2 = 2, column 1; the last, index 10, in row
    // 6, column 0, just above the buttons of row 7. The loop's 11 must match the number of
    // entries.
    QCheckBox *reszta[] = {cbobszarys,     cbStrefy,  cbNazwyObs,  cbDrogiPlatne, cbKorytarze,
                           cbDanePojazdow, cbDaneRQ1, cbDaneTacho, cbNotkiPoj,    cbOgony,
                           cbWyrPost};
    for (int i = 0; i < 11; ++i)
        mg->addWidget(reszta[i], 1 + i / 2, i % 2);
    auto *bPobOgon = new QPushButton(QStringLiteral("Opcje śladów"), mapa);
    auto *bWyrPost = new QPushButton(QStringLiteral("Opcje postojów"), mapa);
    Button5 = new QPushButton(QStringLiteral("Klasy obszarów"), mapa);
    Button3 = new QPushButton(QStringLiteral("Tylko wybrane"), mapa);
    // Both buttons start disabled because the owner can set its callbacks only after construction;
    // FormShow then enables those that have one.
    Button5->setEnabled(false);
    Button3->setEnabled(false);
    mg->addWidget(bPobOgon, 7, 0);
    mg->addWidget(bWyrPost, 7, 1);
    mg->addWidget(Button5, 8, 0);
    mg->addWidget(Button3, 8, 1);
    connect(Button5, &QPushButton::clicked, this, [this] {
        if (WybierzKlasyObszarow)
            WybierzKlasyObszarow();
    });
    connect(Button3, &QPushButton::clicked, this, [this] {
        if (WybierzKorytarze)
            WybierzKorytarze();
    });
    lewa->addWidget(mapa);
    lewa->addStretch(1);
    // Zones can be changed only while areas are shown. Disabling the box does not clear its tick,
    // so the choice survives switching areas off and on.
    connect(cbObszary, &QCheckBox::toggled, cbStrefy, &QWidget::setEnabled);
    connect(bPobOgon, &QPushButton::clicked, this, [] {
        if (OOpcjeOgonow)
            OOpcjeOgonow->exec();
    });
    connect(bWyrPost, &QPushButton::clicked, this, [] {
        if (OOpcjeWyroznianiaPostoju)
            OOpcjeWyroznianiaPostoju->exec();
    });

    prawa->addWidget(new QLabel(QStringLiteral("Opcje w oknie mapy:"), this));
    // The order must match the indexes of OpcjeWOknie in the map record. A name inserted in the
    // middle would shift the meaning of the stored ticks after it.
    cbOpcjeWOknie1 = lista(this, "cbOpcjeWOknie1",
                           {"Obszary", "Stałe", "Strefy", "Nazwy obszarów", "Drogi płatne",
                            "Korytarze", "Dane pojazdów", "Dane Komunikatora RQ", "Notatki",
                            "Ślady", "Postoje", "Rejestracje", "Dane z tachografu"});
    prawa->addWidget(cbOpcjeWOknie1);
    prawa->addWidget(new QLabel(QStringLiteral("Dodatkowe kolumny:"), this));
    // The same rule ties these sixteen names to Kolumny, which needs at least sixteen entries
    // because it is indexed without a range check.
    cbKolumny1 = lista(this, "cbKolumny1",
                       {"Kierowca", "Kierowca 2", "Notatki", "Komunikacja", "Paliwo",
                        "Temperatura", "Obroty", "GPS", "Napięcie", "Obszary", "Korytarze",
                        "Rejestracja", "Czas jazdy", "Czas postoju", "Nacisk na osie",
                        "Dystanse miesięczne"});
    prawa->addWidget(cbKolumny1);

    auto *ok = velmo::dialogButton(QStringLiteral("OK"), this, true);
    ok->setObjectName(QStringLiteral("Button1"));
    auto *anuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    anuluj->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(velmo::buttonRow({ok, anuluj}));
    connect(ok, &QPushButton::clicked, this, &TOSMW_Opcje::Button1Click);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);

    Rekord = TRekSMW::Wczytaj();
    // Gives the map controls the record's default values until the owner passes its own.
    MapaZRekordu(TRekOpcjeMapySMW{});
    resize(820, 560);
}

void TOSMW_Opcje::pokazKolory()
{
    imrWyswTlo->setIcon(probka(Rekord.WyswTlo));
    ImRWyswNap->setIcon(probka(Rekord.WyswNapis));
    imrWybrTlo->setIcon(probka(Rekord.WybrTlo));
    ImRWybrNap->setIcon(probka(Rekord.WybrNapis));
    const auto tablica = [](QLineEdit *e, velmo::TColor tlo, velmo::TColor napis) {
        // Both colours go into a single arg() call, as names of the form #rrggbb, so %1 is the
        // background and %2 the text.
        e->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; font-weight: bold; }")
                                 .arg(QColor::fromRgb(velmo::toQRgb(tlo)).name(),
                                      QColor::fromRgb(velmo::toQRgb(napis)).name()));
    };
    tablica(eRWysw, Rekord.WyswTlo, Rekord.WyswNapis);
    tablica(eRWybr, Rekord.WybrTlo, Rekord.WybrNapis);
}

void TOSMW_Opcje::MapaZRekordu(const TRekOpcjeMapySMW &r)
{
    cbObszary->setChecked(r.Obszary);
    // Set by hand because toggled is emitted only on a change: if the areas box already had this
    // value, the connection would not run.
    cbStrefy->setEnabled(r.Obszary);
    cbobszarys->setChecked(r.Stale);
    cbStrefy->setChecked(r.Strefy);
    cbDanePojazdow->setChecked(r.DanePojazdow);
    cbNazwyObs->setChecked(r.NazwyObszarow);
    cbDaneRQ1->setChecked(r.DaneRQ);
    cbNotkiPoj->setChecked(r.Notatki);
    cbDaneTacho->setChecked(r.DaneTacho);
    cbRejestracja->setChecked(r.Rejestracja);
    eSkalaObs->setText(r.OdSkali);
    cbDrogiPlatne->setChecked(r.DrogiPlatne);
    cbKorytarze->setChecked(r.Korytarze);
    // items beyond the lists' own count are ignored
    for (int i = 0; i < cbOpcjeWOknie1->count(); ++i)
        cbOpcjeWOknie1->item(i)->setCheckState(r.OpcjeWOknie[std::size_t(i)] ? Qt::Checked
                                                                             : Qt::Unchecked);
    for (int i = 0; i < cbKolumny1->count(); ++i)
        cbKolumny1->item(i)->setCheckState(r.Kolumny[std::size_t(i)] ? Qt::Checked : Qt::Unchecked);
}

TRekOpcjeMapySMW TOSMW_Opcje::MapaDoRekordu() const
{
    TRekOpcjeMapySMW r;
    r.Obszary = cbObszary->isChecked();
    r.Stale = cbobszarys->isChecked();
    r.Strefy = cbStrefy->isChecked();
    r.DanePojazdow = cbDanePojazdow->isChecked();
    r.NazwyObszarow = cbNazwyObs->isChecked();
    r.DaneRQ = cbDaneRQ1->isChecked();
    r.Notatki = cbNotkiPoj->isChecked();
    r.DaneTacho = cbDaneTacho->isChecked();
    r.Rejestracja = cbRejestracja->isChecked();
    r.OdSkali = eSkalaObs->text().left(20);
    r.DrogiPlatne = cbDrogiPlatne->isChecked();
    r.Korytarze = cbKorytarze->isChecked();
    // Cleared first, so entries beyond the items of the list are stored as false.
    r.OpcjeWOknie.fill(false);
    for (int i = 0; i < cbOpcjeWOknie1->count(); ++i)
        r.OpcjeWOknie[std::size_t(i)] = cbOpcjeWOknie1->item(i)->checkState() == Qt::Checked;
    for (int i = 0; i < cbKolumny1->count(); ++i)
        r.Kolumny[std::size_t(i)] = cbKolumny1->item(i)->checkState() == Qt::Checked;
    return r;
}

void TOSMW_Opcje::FormShow()
{
    eCzasWazRQ->setText(QString::number(Rekord.CzasWaznosciRQ));
    rbTPrac_24->setChecked(Rekord.CzasPracy24h);
    // Both buttons are set because Qt refuses to uncheck the checked button of an exclusive group.
    // With 24h selected and the record saying false, the line above has no effect, and checking
    // this one is what switches the other off.
    rbTPrac_PoczD->setChecked(!Rekord.CzasPracy24h);
    cbLKM->setChecked(Rekord.LicznikKm);
    // This option lives in the main window's configuration, not in Rekord; without a main window
    // the box is shown ticked.
    cbBlokNazwaPoj->setChecked(oglowny ? oglowny->Config2Cfg.SMW_BlokKolNazwPoj : true);
    Button5->setEnabled(bool(WybierzKlasyObszarow));
    Button3->setEnabled(bool(WybierzKorytarze));
    pokazKolory();
}

void TOSMW_Opcje::showEvent(QShowEvent *e)
{
    FormShow();
    QDialog::showEvent(e);
}

void TOSMW_Opcje::Button1Click()
{
    bool ok = false;
    const int czas = eCzasWazRQ->text().trimmed().toInt(&ok);
    // Text that is not a whole number falls back to 60: " 45 " gives 45, while "abc" or an empty
    // field gives 60.
    Rekord.CzasWaznosciRQ = ok ? czas : 60;
    Rekord.CzasPracy24h = rbTPrac_24->isChecked();
    Rekord.LicznikKm = cbLKM->isChecked();
    if (oglowny) {
        oglowny->Config2Cfg.SMW_BlokKolNazwPoj = cbBlokNazwaPoj->isChecked();
        oglowny->ZapiszConfig2();
    }
    // Must come before accept(), which ends in done and reads Rekord from storage again; saving
    // afterwards would write the old values back and lose the edits. The colours are already in
    // Rekord, so they are not collected above.
    Rekord.Zapisz(); // a failure beeps and is logged
    accept();
}

void TOSMW_Opcje::FormClose()
{
    // Throws away whatever was changed in memory, so the next show starts from the stored
    // settings.
    Rekord = TRekSMW::Wczytaj();
}

// accept() and reject() both pass through here, which makes it the one place to catch the end of
// the dialog.
void TOSMW_Opcje::done(int r)
{
    // The base call comes first: it emits finished and accepted or rejected, so directly connected
    // handlers still see the edited Rekord, before the reload replaces it.
    QDialog::done(r);
    FormClose();
}
