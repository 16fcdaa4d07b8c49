/*
 * Builds the CSV import dialog and moves its settings between the controls and Logika.U, while
 * Logika does the decoding and the import. The handlers for the sample, the column trials, the
 * import and the templates call czytajUstawienia first, so the logic works on what is typed at
 * that moment; pokazUstawienia goes the other way. The twelve columns are handled by index, and
 * the Kolumna enum, the kKolumny table and the two pointer lists must keep the same order. The
 * symbol has no input field: it is written straight into Logika.U and painted by rysujSymbol.
 */
#include "reporting/ui/editors/ObszaryImportCSV.h"

#include "core/ui/DialogLayout.h"
#include "platform/UiServices.h"
#include "shell/Ikony.h"
#include "shell/ui/SzablonyOpcji.h"
#include "shell/ui/ZarzadzanieIkonami.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The label goes through fromUtf8 because it holds Polish letters; the two control names are read
// as Latin-1 and must stay plain ASCII.
struct OpisKolumny
{
    const char *etykieta;
    const char *nazwa;   // the setting's control
    const char *podglad; // its preview
};

// Indexed by the Kolumna enum, so a row's position is its meaning: entry 7 is Kat1 and pairs with
// u.Kat[0] in the pointer lists. The array size is fixed by LiczbaKolumn, so a missing row would
// compile and leave null pointers at the end.
const OpisKolumny kKolumny[TOObszaryImportCSV::LiczbaKolumn] = {
        {"Nazwa:", "epNazwa", "eNazwa"},       {"Kod:", "epKod", "eKod"},
        {"Miasto:", "epMiasto", "eMiasto"},    {"Ulica:", "epUlica", "eUlica"},
        {"Numer domu:", "epNrDomu", "eNrDomu"}, {"Opis1:", "epOpis1", "eOpis1"},
        {"Opis2:", "epOpis2", "eOpis2"},       {"Kategoria1:", "epKAt1", "eKat1"},
        {"Kategoria2:", "epKat2", "eKat2"},    {"Kategoria3:", "epKat3", "eKat3"},
        {"Długość:", "epLon", "eLon"},         {"Szerokość", "epLat", "eLat"},
};

// A width of 0 leaves the field free to stretch with its layout. The parent owns the field.
QLineEdit *pole(QWidget *parent, const char *name, int width)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

} // namespace

// Logika is a member built from the folder before the body runs, so its settings are ready when
// pokazUstawienia, the last step, copies them into the finished controls.
TOObszaryImportCSV::TOObszaryImportCSV(QWidget *parent, const QString &folder)
    : QDialog(parent)
    , Logika(folder)
{
    setObjectName(QStringLiteral("TOObszaryImportCSV"));
    setWindowTitle(QStringLiteral("Import obszarów z pliku CSV"));
    setModal(true);
    QVBoxLayout *body = velmo::dialogBody(this, 10, 8);

    // the file and how its lines are read
    auto *plik = new QGridLayout();
    plik->setHorizontalSpacing(6);
    plik->addWidget(new QLabel(QStringLiteral("Nazwa pliku:"), this), 0, 0);
    Edit1 = pole(this, "Edit1", 0);
    Edit1->setReadOnly(true);
    // A click anywhere in the read-only path opens the file dialog, the same as the button beside
    // it.
    Edit1->installEventFilter(this);
    auto *wiersz = new QHBoxLayout();
    wiersz->addWidget(Edit1, 1);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Wybierz plik"));
    wiersz->addWidget(SpeedButton1);
    plik->addLayout(wiersz, 0, 1, 1, 3);
    plik->addWidget(new QLabel(QStringLiteral("Wiersz początkowy:"), this), 1, 0);
    eWierszPocz = pole(this, "eWierszPocz", 60);
    plik->addWidget(eWierszPocz, 1, 1, Qt::AlignLeft);
    plik->addWidget(new QLabel(QStringLiteral("Typ lokalizacji:  "), this), 1, 2, Qt::AlignRight);
    auto *typ = new QHBoxLayout();
    RadioButton1 = new QRadioButton(QStringLiteral("Współrzędne GPS"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("Adres"), this);
    // a template may leave neither chosen: the two are not an exclusive group of Qt's
    auto *grupa = new QButtonGroup(this);
    // Radio buttons with one parent exclude each other by default; membership of a non-exclusive
    // group switches that off, so the two handlers below do it by hand.
    grupa->setExclusive(false);
    grupa->addButton(RadioButton1);
    grupa->addButton(RadioButton2);
    // In a non-exclusive group a second click would clear a chosen button, so the handler sets it
    // again before clearing the other. It hangs on clicked, which setChecked does not emit, so
    // loading settings with both off stays as loaded.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] {
        RadioButton1->setChecked(true);
        RadioButton2->setChecked(false);
    });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] {
        RadioButton2->setChecked(true);
        RadioButton1->setChecked(false);
    });
    typ->addWidget(RadioButton1);
    typ->addWidget(RadioButton2);
    typ->addStretch(1);
    plik->addLayout(typ, 1, 3);
    plik->addWidget(new QLabel(QStringLiteral("Znak dzielenia wierszy:"), this), 2, 0);
    eDzielnik = pole(this, "eDzielnik", 60);
    plik->addWidget(eDzielnik, 2, 1, Qt::AlignLeft);
    plik->addWidget(new QLabel(QStringLiteral("Oznaczenie tekstu:"), this), 2, 2, Qt::AlignRight);
    eTekst = pole(this, "eTekst", 60);
    plik->addWidget(eTekst, 2, 3, Qt::AlignLeft);
    plik->setColumnStretch(3, 1);
    body->addLayout(plik);

    auto *przyk = new QHBoxLayout();
    przyk->addWidget(new QLabel(QStringLiteral("Przykład:"), this));
    eprzyk = pole(this, "eprzyk", 0);
    eprzyk->setReadOnly(true);
    przyk->addWidget(eprzyk, 1);
    bUAkt = new QPushButton(QStringLiteral("Uaktualnij"), this);
    przyk->addWidget(bUAkt);
    body->addLayout(przyk);

    // the columns, each with its trial decoding of the sample
    auto *kolumny = new QGroupBox(QStringLiteral("Numery kolumn"), this);
    auto *siatka = new QGridLayout(kolumny);
    siatka->setHorizontalSpacing(6);
    siatka->setVerticalSpacing(4);
    for (int i = 0; i < LiczbaKolumn; ++i) {
        const OpisKolumny &o = kKolumny[i];
        siatka->addWidget(new QLabel(QString::fromUtf8(o.etykieta), kolumny), i, 0);
        Kolumny[i] = pole(kolumny, o.nazwa, 50);
        siatka->addWidget(Kolumny[i], i, 1);
        Proby[i] = new QToolButton(kolumny);
        // Names run from SpeedButton2 for index 0 to SpeedButton13 for index 11.
        Proby[i]->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 2));
        Proby[i]->setText(QStringLiteral(">"));
        Proby[i]->setToolTip(QStringLiteral("Próbne dekodowanie"));
        siatka->addWidget(Proby[i], i, 2);
        Podglady[i] = pole(kolumny, o.podglad, 0);
        Podglady[i]->setMinimumWidth(300);
        siatka->addWidget(Podglady[i], i, 3);
        // The index is captured by value: a reference to the loop variable would dangle once the
        // constructor returns.
        connect(Proby[i], &QToolButton::clicked, this, [this, i] { ProbaKolumny(i); });
        // Categories can hold a fixed text instead of a column. Index 7, 8 or 9 gives k = 0, 1 or
        // 2, and the preview stays editable because the fixed text is typed there; the other
        // previews are read-only.
        if (i >= Kat1 && i <= Kat3) {
            const int k = i - Kat1;
            cbKatStala[k] = new QCheckBox(QStringLiteral("Wpis stały"), kolumny);
            cbKatStala[k]->setObjectName(QStringLiteral("cbKat%1Stala").arg(k + 1));
            siatka->addWidget(cbKatStala[k], i, 4);
            connect(cbKatStala[k], &QCheckBox::clicked, this, [this, k] { wlaczKategorie(k); });
        } else {
            Podglady[i]->setReadOnly(true);
        }
    }
    siatka->setColumnStretch(3, 1);
    body->addWidget(kolumny);

    auto *dom = new QHBoxLayout();
    dom->addWidget(new QLabel(QStringLiteral("Domyślna wielkość obszaru:"), this));
    edx = pole(this, "edx", 60);
    edy = pole(this, "edy", 60);
    dom->addWidget(edx);
    dom->addWidget(new QLabel(QStringLiteral("x"), this));
    dom->addWidget(edy);
    dom->addWidget(new QLabel(QStringLiteral("m"), this));
    dom->addSpacing(24);
    dom->addWidget(new QLabel(QStringLiteral("Domyślny symbol:"), this));
    ImSymbol = new QLabel(this);
    ImSymbol->setObjectName(QStringLiteral("ImSymbol"));
    ImSymbol->setFixedSize(36, 36);
    ImSymbol->setFrameShape(QFrame::StyledPanel);
    ImSymbol->setToolTip(QStringLiteral("Dwuklik wybiera symbol"));
    ImSymbol->installEventFilter(this);
    dom->addWidget(ImSymbol);
    dom->addStretch(1);
    body->addLayout(dom);

    auto *dol = new QHBoxLayout();
    BitBtn8 = new QToolButton(this);
    BitBtn8->setText(QStringLiteral("Zapisz szablon"));
    BitBtn8->setToolTip(QStringLiteral("Zapisz opcje jako szablon"));
    BitBtn9 = new QToolButton(this);
    BitBtn9->setText(QStringLiteral("Odczytaj szablon"));
    BitBtn9->setToolTip(QStringLiteral("Odczytaj szablon opcji"));
    Button3 = new QPushButton(QStringLiteral("Usuń wszystkie obszary z bazy"), this);
    Button1 = new QPushButton(QStringLiteral("Zaimportuj"), this);
    Button2 = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{BitBtn8, BitBtn9, Button3})
        dol->addWidget(w);
    dol->addStretch(1);
    dol->addWidget(Button1);
    dol->addWidget(Button2);
    body->addLayout(dol);

    // Taken after all rows are in the layout, so that the height hint covers them.
    resize(720, sizeHint().height());
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(bUAkt, &QPushButton::clicked, this, [this] { PokazPrzyklad(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { accept(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(BitBtn8, &QToolButton::clicked, this, [this] { BitBtn8Click(); });
    connect(BitBtn9, &QToolButton::clicked, this, [this] { BitBtn9Click(); });

    pokazUstawienia();
}

TOObszaryImportCSV::~TOObszaryImportCSV() = default;

// Copies the texts as typed, with no parsing or range check here. U.Symbol is not touched, since
// ImSymbolDblClick has already stored it.
void TOObszaryImportCSV::czytajUstawienia()
{
    TUstawieniaImportuCSV &u = Logika.U;
    u.Plik = Edit1->text();
    u.WierszPocz = eWierszPocz->text();
    u.GPS = RadioButton1->isChecked();
    u.Adres = RadioButton2->isChecked();
    u.Dzielnik = eDzielnik->text();
    u.Tekst = eTekst->text();
    // Same order as the Kolumna enum: kol[10] is Lon and receives Kolumny[10]. A new column has to
    // be added here, in pokazUstawienia and in kKolumny alike.
    QString *kol[LiczbaKolumn] = {&u.Nazwa, &u.Kod, &u.Miasto, &u.Ulica, &u.NrDomu, &u.Opis1,
                                  &u.Opis2, &u.Kat[0], &u.Kat[1], &u.Kat[2], &u.Lon, &u.Lat};
    for (int i = 0; i < LiczbaKolumn; ++i)
        *kol[i] = Kolumny[i]->text();
    for (int k = 0; k < 3; ++k) {
        u.KatStala[k] = cbKatStala[k]->isChecked();
        // Read whether or not the box is ticked, so text left in the preview by a trial decoding
        // is carried along too.
        u.KatTekst[k] = Podglady[Kat1 + k]->text();
    }
    u.Dx = edx->text();
    u.Dy = edy->text();
}

void TOObszaryImportCSV::pokazUstawienia()
{
    const TUstawieniaImportuCSV &u = Logika.U;
    Edit1->setText(u.Plik);
    eWierszPocz->setText(u.WierszPocz);
    // Both flags may be false, and then neither button is chosen.
    RadioButton1->setChecked(u.GPS);
    RadioButton2->setChecked(u.Adres);
    eDzielnik->setText(u.Dzielnik);
    eTekst->setText(u.Tekst);
    const QString *kol[LiczbaKolumn] = {&u.Nazwa, &u.Kod, &u.Miasto, &u.Ulica, &u.NrDomu, &u.Opis1,
                                        &u.Opis2, &u.Kat[0], &u.Kat[1], &u.Kat[2], &u.Lon, &u.Lat};
    for (int i = 0; i < LiczbaKolumn; ++i)
        Kolumny[i]->setText(*kol[i]);
    for (int k = 0; k < 3; ++k) {
        cbKatStala[k]->setChecked(u.KatStala[k]);
        Podglady[Kat1 + k]->setText(u.KatTekst[k]);
        // setChecked does not emit clicked, so the enabled state of the row has to be brought in
        // line by this call.
        wlaczKategorie(k);
    }
    edx->setText(u.Dx);
    edy->setText(u.Dy);
    eprzyk->setText(Logika.Przyklad);
}

// k counts categories from 0 to 2, so k = 1 acts on row Kat1 + 1 = 8. A fixed entry needs neither
// the column number nor its trial button; both keep their contents while disabled.
void TOObszaryImportCSV::wlaczKategorie(int k)
{
    const bool stala = cbKatStala[k]->isChecked();
    Kolumny[Kat1 + k]->setEnabled(!stala);
    Proby[Kat1 + k]->setEnabled(!stala);
}

void TOObszaryImportCSV::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Painted on showing and not in the constructor, so a symbol set in Logika.U between the two
    // still appears.
    rysujSymbol();
}

bool TOObszaryImportCSV::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ImSymbol && event->type() == QEvent::MouseButtonDblClick) {
        // Returning true ends the handling here; the label does not see the double click.
        ImSymbolDblClick();
        return true;
    }
    if (watched == Edit1 && event->type() == QEvent::MouseButtonRelease) {
        SpeedButton1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TOObszaryImportCSV::rysujSymbol()
{
    QImage obraz(ImSymbol->size(), QImage::Format_RGB32);
    obraz.fill(Qt::white);
    // Without an icon list the square stays white. The painter lives inside this block and so is
    // finished before the image is turned into a pixmap.
    if (ListaIkonObszarow) {
        QPainter p(&obraz);
        p.drawImage(QPoint(2, 2), ListaIkonObszarow->Ikona(Logika.U.Symbol));
    }
    ImSymbol->setPixmap(QPixmap::fromImage(obraz));
}

void TOObszaryImportCSV::SpeedButton1Click()
{
    const QString plik = velmo::ui().chooseOpenFile(QStringLiteral("Import obszarów z pliku CSV"),
                                                    QStringLiteral("plik csv (*.csv)"));
    // An empty path means no file was chosen; the earlier path and sample stay.
    if (plik.isEmpty())
        return;
    Edit1->setText(plik);
    // setText leaves the cursor at the end, which would scroll a long path to its tail.
    Edit1->setCursorPosition(0);
    PokazPrzyklad();
}

void TOObszaryImportCSV::PokazPrzyklad()
{
    // Must come before the logic call, which takes no arguments and so depends on the file and
    // separators stored in Logika.U.
    czytajUstawienia();
    Logika.PokazPrzyklad();
    eprzyk->setText(Logika.Przyklad);
    eprzyk->setCursorPosition(0); // the line from its first field
}

// kolumna is used unchecked as an array index and must lie in 0 .. LiczbaKolumn - 1. Proba
// receives nothing but the column's text, so the other settings have to be in Logika.U beforehand.
void TOObszaryImportCSV::ProbaKolumny(int kolumna)
{
    czytajUstawienia();
    Podglady[kolumna]->setText(Logika.Proba(Kolumny[kolumna]->text()));
}

void TOObszaryImportCSV::Button1Click()
{
    // Edits made since the sample was last refreshed count in the import as well.
    czytajUstawienia();
    Logika.Zaimportuj();
}

void TOObszaryImportCSV::Button3Click()
{
    // The controls are not read first, so unsaved edits stay in the dialog and Logika.U is left as
    // it was.
    Logika.UsunWszystkie();
}

void TOObszaryImportCSV::BitBtn8Click()
{
    czytajUstawienia();
    velmo::zapiszSzablonOpcji(this, IdOpcji::ImportObszarowCSV, [this](velmo::OptionTemplates &s) {
        // Cleared before it is filled: the other way round the values just written would be lost.
        // The result of ZapiszSzablon is handed back to the caller of the lambda.
        s.WyczyscWartosci();
        Logika.ZapiszDoSzablonu(s);
        return s.ZapiszSzablon();
    });
}

void TOObszaryImportCSV::BitBtn9Click()
{
    // pokazUstawienia rewrites the controls from Logika.U. Reading them first means that a setting
    // the template does not change comes back as typed and not as some older value.
    czytajUstawienia();
    velmo::odczytajSzablonOpcji(this, IdOpcji::ImportObszarowCSV,
                                [this](velmo::OptionTemplates &s) {
                                    Logika.CzytajZSzablonu(s);
                                    pokazUstawienia();
                                });
}

void TOObszaryImportCSV::ImSymbolDblClick()
{
    // A picker set in WybierzIkone takes the place of the list dialog. Index 0 is a valid icon, so
    // the test below rejects negative results only.
    const int wybrana = WybierzIkone ? WybierzIkone() : wybierzIkoneZListy(this, ListaIkonObszarow);
    if (wybrana < 0)
        return;
    Logika.U.Symbol = wybrana;
    rysujSymbol();
}
