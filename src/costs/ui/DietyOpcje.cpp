/*
 * Builds the options window for travel allowances and keeps its controls in step with the files of
 * one folder. zbuduj creates the widgets and registers each setting twice: in a list ordered by
 * file section, which drives defaults, loading and saving, and in maps by name, which the lookups
 * for the calculation rules read. Open must come first, since it sets the folder the file paths
 * are built from. OK checks the text fields and writes the files, while Cancel reloads the
 * settings, so the getters, which read the live widgets, return to the stored values. A flag
 * blocks OK, Cancel and a second download while exchange rates are being fetched.
 */
#include "costs/ui/DietyOpcje.h"

#include "core/IniScanner.h"
#include "core/Logi.h"
#include "core/PlikIni.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/TextLines.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "costs/ui/EdycjaObciazenKierowcow.h"
#include "platform/UiServices.h"
#include "reporting/ui/output/OptionControls.h"
#include "shell/KursyWalut.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QtNumeric>

#include <algorithm>
#include <vector>

using velmo::TActivitiesDataSource;
using velmo::TCountriesDataSource;

namespace {

// Tells SetDefaults, LoadSettings and SaveSettings which widget class to cast the control to, so
// it must match the widget registered in zbuduj: check box, line edit, combo box or date edit.
enum class DietyOpcjaRodzaj { Przelacznik, Pole, Waluta, Data };

// One control of ustawienia.ini: its section (the group it sits in), its name (the key), what it
// is and its default.
struct DietyOpcja
{
    // Section and name together address the value in the file, but the lookup maps of the window
    // use the name alone, so a name may not repeat in another section.
    QString sekcja;
    QString nazwa;
    DietyOpcjaRodzaj rodzaj;
    // Default in the text form of the file: "1" or "0" for a check box, a currency code for a
    // list. The date control leaves it empty, because SetDefaults gives it the current day
    // instead.
    QString domyslna;
    // Not owned here: the widget belongs to its Qt parent, so the record can be copied and sorted
    // freely.
    QWidget *kontrolka = nullptr;
};

// Names relative to the folder given to Open. The first holds the settings of the controls, the
// next two the contents of the grids, and the last the activity names offered while typing.
const QString kDietyOpcjePlik = QStringLiteral("ustawienia.ini");
const QString kDietyOpcjeKraje = QStringLiteral("diety.ini");
const QString kDietyOpcjeCzynnosci = QStringLiteral("aktywnosci.ini");
const QString kDietyOpcjeZnane = QStringLiteral("czynnosci.txt");
const QString kDietyOpcjeDataKursow = QStringLiteral("CurrencyDateEdit");
// Number of currency rows. The control names count them from 1 to 7, while the array of default
// codes below counts from 0, hence the i - 1 where both meet.
constexpr int kDietyOpcjeWierszy = 7;
const char *const kDietyOpcjeWalutyRzedow[kDietyOpcjeWierszy]
        = {"EUR", "CHF", "GBP", "NOK", "SEK", "DKK", "USD"};
// the date control's value for "no date": the earliest date it offers, shown blank
const QDate kDietyOpcjeBezDaty(2000, 1, 1);

// Position of a section in the saved order, used as the sort key in zbuduj. A section missing from
// the list gives -1 and would sort ahead of the listed ones, so a new section needs an entry here.
int dietyOpcjeNumerSekcji(const QString &sekcja)
{
    static const QStringList kolejnosc
            = {QStringLiteral("TrybNaliczania"), QStringLiteral("KwotaDiety"),
               QStringLiteral("Waluty"),         QStringLiteral("Pensje"),
               QStringLiteral("Aktywnosci"),     QStringLiteral("MilogOgolne"),
               QStringLiteral("MilogNiemcy"),    QStringLiteral("MilogNorwegia"),
               QStringLiteral("MilogFrancja")};
    return int(kolejnosc.indexOf(sekcja));
}

// Builds the name of a numbered control: "PLNValue%1Edit" with 3 gives "PLNValue3Edit". The names
// made in zbuduj and those looked up later both come from here, so they agree.
QString dietyOpcjeRzad(const char *wzor, int i)
{
    return QString::fromLatin1(wzor).arg(i);
}

// The decimal reading of the options: "," counts as ".".
bool dietyOpcjeDziesietna(QString tekst, double &out)
{
    // Works on its own copy of the text. "8,5" becomes "8.5" and reads as 8.5, while "1,234.5"
    // becomes "1.234.5" and is refused. An empty text is refused too, so callers that accept one
    // test for it first.
    tekst.replace(u',', u'.');
    bool ok = false;
    out = tekst.toDouble(&ok);
    return ok && qIsFinite(out);
}

// The editors of a grid's cells (made by the window) and the check of a typed text before it goes
// into the row: a refused text leaves the cell as it was.
class DietyOpcjeDelegat : public QStyledItemDelegate
{
public:
    // `edytor` makes the editor of a column (nullptr: the default one), `sprawdz` checks the text
    // typed (an empty answer lets it through).
    std::function<QWidget *(QWidget *, const QModelIndex &)> edytor;
    // Runs when an edit is committed, not at each key. It is consulted only for the columns that
    // sprawdzanaKolumna names, so both functions have to be set for a check to happen.
    std::function<bool(const QString &)> sprawdz;
    std::function<bool(int column)> sprawdzanaKolumna;

    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        // The function is tested before the call because calling an empty std::function throws.
        if (edytor)
            if (QWidget *w = edytor(parent, index))
                return w;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // Combo boxes and line edits are filled by hand because their text is what setModelData
        // takes back. Another kind of editor goes through the base class in both directions.
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            // An editable list shows the cell's text even when it is not among the entries. A
            // fixed list can only select, so a text it lacks, where findText gives -1, opens on
            // entry 0.
            const QString v = index.data(Qt::EditRole).toString();
            if (c->isEditable())
                c->setEditText(v);
            else
                c->setCurrentIndex(std::max(0, c->findText(v)));
            return;
        }
        if (auto *e = qobject_cast<QLineEdit *>(editor)) {
            e->setText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        QString tekst;
        if (auto *c = qobject_cast<QComboBox *>(editor))
            tekst = c->currentText();
        else if (auto *e = qobject_cast<QLineEdit *>(editor))
            tekst = e->text();
        else {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // Returning without setData is what leaves the cell unchanged. The check itself shows the
        // message, so nothing more has to be reported here.
        if (sprawdzanaKolumna && sprawdzanaKolumna(index.column()) && sprawdz && !sprawdz(tekst))
            return;
        model->setData(index, tekst, Qt::EditRole);
    }
};

} // namespace

// The controls of ustawienia.ini in the file's order: a key is read and written only for the
// control of its own section.
struct TODietyOpcje::Kontrolki
{
    // Filled once by zbuduj and then sorted by section. The order is also the order of reading, on
    // which the two linked currency check boxes depend.
    std::vector<DietyOpcja> opcje;
};

// Codes offered in the currency lists of the window and in the country grid. The list is built on
// the first call and shared afterwards, so the returned reference stays valid.
const QStringList &TODietyOpcje::KodyWalut()
{
    static const QStringList kody
            = {QStringLiteral("EUR"), QStringLiteral("PLN"), QStringLiteral("USD"),
               QStringLiteral("GBP"), QStringLiteral("CHF"), QStringLiteral("SEK"),
               QStringLiteral("DKK"), QStringLiteral("NOK")};
    return kody;
}

// The order of the calls matters: zbuduj creates the widgets, UstawEdycjeObciazen enables a button
// made there, and SetDefaults writes into the registered controls. No file is touched until Open
// supplies a folder.
TODietyOpcje::TODietyOpcje(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , k(std::make_unique<Kontrolki>())
    , m_kraje(new TCountriesDataSource(this))
    , m_czynnosci(new TActivitiesDataSource(this))
    // the rate module lives as long as the window
    , m_kursyWalut(new TOKursyWalut(this))
    , m_milog(std::make_unique<velmo::TMilogManager>(this))
{
    setObjectName(QStringLiteral("TODietyOpcje"));
    setWindowTitle(QStringLiteral("Opcje obliczania diet"));
    setModal(true);
    zbuduj();
    // "Import": the drivers' charges editor, modal over the window and freed when it closes.
    UstawEdycjeObciazen([](QWidget *okno) {
        // The editor lives on the stack, and exec returns only once it has been closed, so
        // ChargeImportBtnClick regains control after the editing is over.
        TOEdycjaObciazenKierowcow edycja(okno);
        edycja.exec();
    });
    SetDefaults();
    m_strony->setCurrentIndex(0);
    m_stronyKosztow->setCurrentIndex(0);
}

// Defined here, where Kontrolki is a complete type, because the smart pointer needs the full
// definition to delete it.
TODietyOpcje::~TODietyOpcje() = default;

// Creates the pages, connects the signals and registers the controls through the small helpers at
// its start. It is meant to run once, from the constructor: a second run would register the
// settings again.
void TODietyOpcje::zbuduj()
{
    QVBoxLayout *body = velmo::dialogBody(this, 10, 8);
    QWidget *panel = body->parentWidget();
    m_strony = new QTabWidget(panel);
    m_strony->setObjectName(QStringLiteral("PageControl1"));
    body->addWidget(m_strony, 1);

    const auto strona = &velmo::optionPage;
    // Records one setting. The object name equals the key in the file, and the record goes into
    // the list that the default, load and save loops walk. The callers add the widget to the map
    // of its kind themselves.
    auto dodaj = [this](const QString &sekcja, const QString &nazwa, DietyOpcjaRodzaj rodzaj,
                        const QString &domyslna, QWidget *w) {
        w->setObjectName(nazwa);
        k->opcje.push_back({sekcja, nazwa, rodzaj, domyslna, w});
    };
    auto przelacznik = [&](QWidget *owner, const QString &sekcja, const char *nazwa,
                           const QString &podpis, bool domyslnie) {
        auto *c = new QCheckBox(podpis, owner);
        dodaj(sekcja, QString::fromLatin1(nazwa), DietyOpcjaRodzaj::Przelacznik,
              domyslnie ? QStringLiteral("1") : QStringLiteral("0"), c);
        Przelaczniki.insert(QString::fromLatin1(nazwa), c);
        return c;
    };
    // Makes a text field that is checked when editing ends. Its kind of check comes from
    // SprawdzeniePola, so a new field also needs an entry there or it accepts whatever is typed.
    auto pole = [&](QWidget *owner, const QString &sekcja, const QString &nazwa,
                    const QString &domyslna, int szerokosc = 64) {
        auto *e = new QLineEdit(owner);
        e->setFixedWidth(szerokosc);
        e->setAlignment(Qt::AlignRight);
        dodaj(sekcja, nazwa, DietyOpcjaRodzaj::Pole, domyslna, e);
        Pola.insert(nazwa, e);
        // editingFinished comes on Enter and on loss of focus, but not after setText, so loading
        // and defaults do not trigger messages. The name is captured by value because the
        // connection outlives this function.
        connect(e, &QLineEdit::editingFinished, this, [this, nazwa] { SprawdzPole(nazwa); });
        return e;
    };
    // The entries come from KodyWalut, so a default passed here must be one of those codes.
    // SetDefaults looks it up by text and would otherwise leave the list with nothing selected.
    auto waluta = [&](QWidget *owner, const QString &sekcja, const QString &nazwa,
                      const QString &domyslna) {
        auto *c = new QComboBox(owner);
        c->addItems(KodyWalut());
        c->setToolTip(QStringLiteral("Waluta"));
        dodaj(sekcja, nazwa, DietyOpcjaRodzaj::Waluta, domyslna, c);
        ListyWalut.insert(nazwa, c);
        return c;
    };
    auto grupa = [](QBoxLayout *lay, const QString &tytul, QWidget *owner) {
        auto *box = new QGroupBox(tytul, owner);
        auto *g = new QGridLayout(box);
        g->setHorizontalSpacing(8);
        g->setVerticalSpacing(4);
        lay->addWidget(box);
        return std::pair{box, g};
    };
    auto etykieta = [](const QString &tekst, QWidget *owner) {
        return new QLabel(tekst, owner);
    };

    // --- "Dieta czasowa": the rate group and the country grid
    {
        const QString s = QStringLiteral("KwotaDiety");
        QVBoxLayout *lay = strona(m_strony, QStringLiteral("Dieta czasowa"));
        QWidget *str = lay->parentWidget();
        auto [box, g] = grupa(lay, QStringLiteral("Kwota diety"), str);
        g->addWidget(przelacznik(box, s, "CountryListChk",
                                 QStringLiteral("Szczegółowy wykaz krajów"), true),
                     0, 0, 1, 4);
        QCheckBox *avg
                = przelacznik(box, s, "AvgRateChk",
                              QStringLiteral("Uśredniona kwota dla zagranicy (za dobę)"), false);
        avg->setToolTip(QStringLiteral("Uśredniona kwota dla zagranicy (za dobę)"));
        g->addWidget(avg, 1, 0);
        g->addWidget(pole(box, s, QStringLiteral("AvgRateEdit"), QStringLiteral("41")), 1, 1);
        g->addWidget(waluta(box, s, QStringLiteral("AvgRateCbx"), QStringLiteral("EUR")), 1, 2);
        g->addWidget(przelacznik(box, s, "AvgNightRateChk",
                                 QStringLiteral("Uśredniona kwota za nocleg dla zagranicy"), false),
                     2, 0);
        g->addWidget(pole(box, s, QStringLiteral("AvgNightRateEdit"), QStringLiteral("140")), 2, 1);
        g->addWidget(waluta(box, s, QStringLiteral("AvgNightRateCbx"), QStringLiteral("EUR")), 2,
                     2);
        g->addWidget(
                przelacznik(box, s, "PrcNightRateChk", QStringLiteral("Limit za nocleg"), false), 3,
                0);
        g->addWidget(pole(box, s, QStringLiteral("PrcNightRateEdit"), QStringLiteral("25")), 3, 1);
        g->addWidget(etykieta(QStringLiteral("%"), box), 3, 2);
        g->addWidget(przelacznik(box, s, "SeparateNightRateChk",
                                 QStringLiteral("Noclegi - każdy kraj oddzielnie"), false),
                     4, 0, 1, 4);
        g->addWidget(przelacznik(box, s, "mobileAppInfoChk",
                                 QStringLiteral("Uwzględniaj dane z aplikacji mobilnej"), false),
                     5, 0, 1, 4);
        g->setColumnStretch(3, 1);

        m_siatkaKrajow = new QTableView(str);
        m_siatkaKrajow->setObjectName(QStringLiteral("CountriesGrid"));
        m_siatkaKrajow->setModel(m_kraje);
        lay->addWidget(m_siatkaKrajow, 1);
    }

    // --- "Dodatki"
    {
        const QString s = QStringLiteral("TrybNaliczania");
        QVBoxLayout *lay = strona(m_strony, QStringLiteral("Dodatki"));
        QWidget *str = lay->parentWidget();
        auto *box = new QGroupBox(QStringLiteral("Tryb naliczania"), str);
        lay->addWidget(box);
        lay->addStretch(1);
        auto *kolumny = new QHBoxLayout(box);
        kolumny->setSpacing(24);
        auto *g = new QGridLayout;
        g->setHorizontalSpacing(8);
        g->setVerticalSpacing(4);
        kolumny->addLayout(g);
        g->addWidget(przelacznik(box, s, "TimeBaseChk", QStringLiteral("Podstawa czasowa"), true),
                     0, 0, 1, 3);
        QCheckBox *noc
                = przelacznik(box, s, "NightRideChk", QStringLiteral("Dodatek za j. nocną"), false);
        noc->setToolTip(QStringLiteral("Doliczaj dodatek za każdą godzine jazdy nocnej (musi byc "
                                       "zdefiniowany okres zaawansowany NOC)"));
        g->addWidget(noc, 1, 0);
        g->addWidget(pole(box, s, QStringLiteral("NightRideEdit"), QStringLiteral("0")), 1, 1);
        g->addWidget(waluta(box, s, QStringLiteral("NightRideCbx"), QStringLiteral("PLN")), 1, 2);
        QCheckBox *weekend
                = przelacznik(box, s, "WeekendChk", QStringLiteral("Dodatek weekendowy"), false);
        weekend->setToolTip(QStringLiteral(
                "Doliczaj dodatek za jazdę w sobotę i niedzielę min. 8 godzin dziennie"));
        g->addWidget(weekend, 2, 0);
        g->addWidget(pole(box, s, QStringLiteral("WeekendValueEdit"), QStringLiteral("150")), 2, 1);
        g->addWidget(waluta(box, s, QStringLiteral("WeekendValueCbx"), QStringLiteral("PLN")), 2,
                     2);
        g->addWidget(
                przelacznik(box, s, "DistAbroadChk", QStringLiteral("Za km (Zagranica)"), false), 3,
                0);
        g->addWidget(pole(box, s, QStringLiteral("DistAbroadEdit"), QStringLiteral("1")), 3, 1);
        g->addWidget(waluta(box, s, QStringLiteral("DistAbroadCbx"), QStringLiteral("PLN")), 3, 2);
        g->setRowMinimumHeight(4, 8);
        QCheckBox *pl
                = przelacznik(box, s, "timeInPLChk", QStringLiteral("Dieta za Polskę"), false);
        g->addWidget(pl, 5, 0, 1, 3);
        g->addWidget(przelacznik(box, s, "NightInPLChk", QStringLiteral("Nocleg za Polskę"), false),
                     6, 0, 1, 3);
        g->setRowStretch(7, 1);
        // The signal fires only when the state changes. A load that leaves the box as it was would
        // not reach this handler, so LoadSettings sets the enabled state itself as well.
        connect(pl, &QCheckBox::toggled, this, [this](bool on) {
            Przelaczniki.value(QStringLiteral("NightInPLChk"))->setEnabled(on);
        });

        auto *d = new QGridLayout;
        d->setHorizontalSpacing(8);
        d->setVerticalSpacing(4);
        kolumny->addLayout(d);
        kolumny->addStretch(1);
        d->addWidget(przelacznik(box, s, "DistChk", QStringLiteral("Dystans"), false), 0, 0, 1, 4);
        d->addWidget(velmo::columnTitle(QStringLiteral("PLN/km"), box), 1, 1, Qt::AlignRight);
        d->addWidget(velmo::columnTitle(QStringLiteral("km"), box), 1, 2, Qt::AlignRight);
        d->addWidget(velmo::columnTitle(QStringLiteral("PLN/km"), box), 1, 3, Qt::AlignRight);
        // One row per person. The prefix joins the three suffixes used below: "Std2" gives
        // "Std2LowDistEdit", "Std2DistEdit" and "Std2HighDistEdit". SprawdzeniePola lists the same
        // names, so a new prefix must be added there too.
        struct Rzad
        {
            const char *podpis, *przedrostek, *nisko, *prog, *wysoko;
        } const rzedy[] = {{"Kierowca", "Drv", "0.50", "10000", "0.60"},
                           {"Uczeń", "Std", "0.40", "10000", "0.50"},
                           {"Uczeń 2", "Std2", "0.40", "10000", "0.50"}};
        // Row 0 holds the check box and row 1 the headings. The three persons take rows 2 to 4,
        // the gap is row 5, the loss option is row 6, and r ends at 7, the empty row that takes
        // the spare height.
        int r = 2;
        for (const Rzad &z : rzedy) {
            const QString p = QString::fromLatin1(z.przedrostek);
            d->addWidget(etykieta(QString::fromUtf8(z.podpis), box), r, 0);
            d->addWidget(
                    pole(box, s, p + QStringLiteral("LowDistEdit"), QString::fromLatin1(z.nisko)),
                    r, 1);
            d->addWidget(pole(box, s, p + QStringLiteral("DistEdit"), QString::fromLatin1(z.prog)),
                         r, 2);
            d->addWidget(
                    pole(box, s, p + QStringLiteral("HighDistEdit"), QString::fromLatin1(z.wysoko)),
                    r, 3);
            ++r;
        }
        d->setRowMinimumHeight(r++, 8);
        d->addWidget(przelacznik(box, s, "AddDistLossChk",
                                 QStringLiteral("Uwzględniaj zaniki licznika kilometrów"), true),
                     r++, 0, 1, 4);
        d->setRowStretch(r, 1);
    }

    // --- "Inne koszty": "Pensja" and "Czynności" with the activity grid
    {
        QVBoxLayout *lay = strona(m_strony, QStringLiteral("Inne koszty"));
        QWidget *str = lay->parentWidget();
        const QString s = QStringLiteral("Pensje");
        auto [box, g] = grupa(lay, QStringLiteral("Pensja"), str);
        g->addWidget(przelacznik(box, s, "PensionChk", QStringLiteral("Doliczaj pensję"), false), 0,
                     0);
        g->addWidget(pole(box, s, QStringLiteral("PensionEdit"), QStringLiteral("0"), 80), 0, 1);
        g->addWidget(etykieta(QStringLiteral("PLN"), box), 0, 2);
        g->addWidget(
                przelacznik(box, s, "ConstChargeChk", QStringLiteral("Obciążenia stałe"), false), 1,
                0);
        g->addWidget(pole(box, s, QStringLiteral("ConstChargeEdit"), QStringLiteral("0"), 80), 1,
                     1);
        g->addWidget(etykieta(QStringLiteral("PLN"), box), 1, 2);
        g->addWidget(
                przelacznik(box, s, "ImportChargesChk", QStringLiteral("Import kosztów"), false), 2,
                0);
        ChargeImportBtn = velmo::dialogButton(QStringLiteral("Import"), box);
        ChargeImportBtn->setObjectName(QStringLiteral("ChargeImportBtn"));
        // Stays disabled until UstawEdycjeObciazen receives a function to open the editor with.
        ChargeImportBtn->setEnabled(false);
        g->addWidget(ChargeImportBtn, 2, 1, 1, 2, Qt::AlignLeft);
        g->setColumnStretch(3, 1);
        connect(ChargeImportBtn, &QPushButton::clicked, this, [this] { ChargeImportBtnClick(); });

        const QString a = QStringLiteral("Aktywnosci");
        auto *cz = new QGroupBox(QStringLiteral("Czynności"), str);
        lay->addWidget(cz, 1);
        auto *cl = new QVBoxLayout(cz);
        cl->setSpacing(6);
        cl->addWidget(
                przelacznik(cz, a, "ActivitiesChk", QStringLiteral("Doliczaj czynności"), false));
        m_siatkaCzynnosci = new QTableView(cz);
        m_siatkaCzynnosci->setObjectName(QStringLiteral("ActivitiesGrid"));
        m_siatkaCzynnosci->setModel(m_czynnosci);
        cl->addWidget(m_siatkaCzynnosci, 1);
        auto *dodajBtn = velmo::dialogButton(QStringLiteral("Dodaj"), cz);
        dodajBtn->setObjectName(QStringLiteral("AddActivityBtn"));
        auto *usunBtn = velmo::dialogButton(QStringLiteral("Usuń"), cz);
        usunBtn->setObjectName(QStringLiteral("DeleteActivityBtn"));
        QHBoxLayout *przyciski = velmo::buttonRowLeft({dodajBtn, usunBtn});
        auto *uwaga = new QLabel(QStringLiteral("Edycja czynności wymaga ponownego wyznaczenia "
                                                "raportu"),
                                 cz);
        przyciski->addWidget(uwaga);
        cl->addLayout(przyciski);
        // The new row is selected through Count() - 1, read after Append, so the user can start
        // typing in it at once.
        connect(dodajBtn, &QPushButton::clicked, this, [this] {
            m_czynnosci->Append();
            m_siatkaCzynnosci->setCurrentIndex(m_czynnosci->index(m_czynnosci->Count() - 1, 0));
        });
        connect(usunBtn, &QPushButton::clicked, this, [this] {
            // With no current cell the index is invalid and the click does nothing. The removal
            // affects the model at once and the file only when the grid is saved.
            const QModelIndex i = m_siatkaCzynnosci->currentIndex();
            if (i.isValid())
                m_czynnosci->Delete(i.row());
        });
    }

    // --- "Koszty zagraniczne" with its four inner pages
    {
        QVBoxLayout *lay = strona(m_strony, QStringLiteral("Koszty zagraniczne"));
        QWidget *str = lay->parentWidget();
        m_stronyKosztow = new QTabWidget(str);
        m_stronyKosztow->setObjectName(QStringLiteral("ExtCostsPageControl"));
        lay->addWidget(m_stronyKosztow, 1);
        auto wewnetrzna = [&](const QString &tytul) {
            QVBoxLayout *l = strona(m_stronyKosztow, tytul);
            auto *g = new QGridLayout;
            g->setHorizontalSpacing(8);
            g->setVerticalSpacing(6);
            g->setColumnStretch(3, 1);
            l->addLayout(g);
            l->addStretch(1);
            return std::pair{l->parentWidget(), g};
        };
        {
            auto [w, g] = wewnetrzna(QStringLiteral("Ustawienia ogólne"));
            const QString s = QStringLiteral("MilogOgolne");
            g->addWidget(przelacznik(w, s, "ExtCostsChk",
                                     QStringLiteral("Doliczaj koszty zagraniczne"), true),
                         0, 0);
            QCheckBox *jazda = przelacznik(w, s, "ExtCostOnlyRidesChk",
                                           QStringLiteral("Tylko jazda"), false);
            jazda->setToolTip(QStringLiteral("Jako pracę traktuj tylko jazdę kierowcy"));
            g->addWidget(jazda, 1, 0);
            g->addWidget(przelacznik(w, s, "ExtCostsOnlyGermanyChk",
                                     QStringLiteral("Pokaż tylko Niemcy"), false),
                         2, 0);
        }
        // One labelled amount with its unit. The label is decoded as UTF-8 because it contains
        // Polish letters, while the names, units and defaults are plain ASCII.
        auto wiersz = [&](QWidget *w, QGridLayout *g, int r, const QString &s, const char *nazwa,
                          const char *podpis, const char *jednostka, const char *domyslna) {
            g->addWidget(etykieta(QString::fromUtf8(podpis), w), r, 0);
            g->addWidget(pole(w, s, QString::fromLatin1(nazwa), QString::fromLatin1(domyslna), 80),
                         r, 1);
            g->addWidget(etykieta(QString::fromLatin1(jednostka), w), r, 2);
        };
        {
            auto [w, g] = wewnetrzna(QStringLiteral("Milog (Niemcy)"));
            const QString s = QStringLiteral("MilogNiemcy");
            wiersz(w, g, 0, s, "GerMinHourWageTextEdit", "Minimalna stawka godzinowa - Niemcy",
                   "EUR", "8.5");
            wiersz(w, g, 1, s, "PolMinHourWageTextEdit", "Minimalna stawka godzinowa - Polska",
                   "PLN", "10");
            wiersz(w, g, 2, s, "GerMinFoodRateTextEdit",
                   "Dzienne minimum socjalne za wyżywienie - Niemcy", "EUR", "7.63");
            wiersz(w, g, 3, s, "GerMinLodgeRateTextEdit",
                   "Dzienne minimum socjalne za kwaterunek - Niemcy", "EUR", "7.43");
        }
        {
            auto [w, g] = wewnetrzna(QStringLiteral("Norwegia"));
            wiersz(w, g, 0, QStringLiteral("MilogNorwegia"), "NorMinHourWageTextEdit",
                   "Minimalna stawka godzinowa - Norwegia", "NOK", "158.32");
        }
        {
            auto [w, g] = wewnetrzna(QStringLiteral("Loi Marcon (Francja)"));
            wiersz(w, g, 0, QStringLiteral("MilogFrancja"), "FraMinHourWageTextEdit",
                   "Minimalna stawka godzinowa - Francja", "EUR", "9.61");
        }
    }

    // --- "Kursy walut"
    {
        const QString s = QStringLiteral("Waluty");
        QVBoxLayout *lay = strona(m_strony, QStringLiteral("Kursy walut"));
        QWidget *str = lay->parentWidget();
        auto *box = new QGroupBox(QStringLiteral("Waluty"), str);
        lay->addWidget(box);
        lay->addStretch(1);
        auto *kolumny = new QHBoxLayout(box);
        kolumny->setSpacing(24);

        auto *lewa = new QVBoxLayout;
        lewa->setSpacing(4);
        kolumny->addLayout(lewa);
        QCheckBox *reczne = przelacznik(box, s, "ManualCurrencyRatesChk",
                                        QStringLiteral("Ręczne przeliczanie walut"), false);
        QCheckBox *aktualizuj = przelacznik(box, s, "UpdateCurrenciesChk",
                                            QStringLiteral("Aktualizuj kursy"), true);
        lewa->addWidget(reczne);
        lewa->addWidget(aktualizuj);
        lewa->addSpacing(8);
        const QString podpowiedz
                = QStringLiteral("Wybierz datę, dla której chcesz pobrać kursy NBP");
        auto *podpisDaty = new QLabel(podpowiedz, box);
        podpisDaty->setWordWrap(true);
        lewa->addWidget(podpisDaty);
        CurrencyDateEdit = new QDateEdit(box);
        CurrencyDateEdit->setCalendarPopup(true);
        CurrencyDateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // The earliest date doubles as "no date": Qt shows the special text whenever the value
        // equals the minimum. That text is one space because an empty string would switch the
        // feature off and show 2000-01-01.
        CurrencyDateEdit->setMinimumDate(kDietyOpcjeBezDaty);
        CurrencyDateEdit->setSpecialValueText(QStringLiteral(" "));
        CurrencyDateEdit->setToolTip(podpowiedz);
        CurrencyDateEdit->setFixedWidth(120);
        // The date edit has no map of its own, so Tekst does not find it by name. It is reached
        // through the CurrencyDateEdit member or DataKursow.
        dodaj(s, kDietyOpcjeDataKursow, DietyOpcjaRodzaj::Data, QString(), CurrencyDateEdit);
        podpisDaty->setBuddy(CurrencyDateEdit);
        UpdateCurrenciesBtn = velmo::dialogButton(QStringLiteral("Aktualizuj"), box);
        UpdateCurrenciesBtn->setObjectName(QStringLiteral("UpdateCurrenciesBtn"));
        auto *rzadDaty = new QHBoxLayout;
        rzadDaty->setSpacing(8);
        rzadDaty->addWidget(CurrencyDateEdit);
        rzadDaty->addWidget(UpdateCurrenciesBtn);
        rzadDaty->addStretch(1);
        lewa->addLayout(rzadDaty);
        lewa->addStretch(1);
        connect(UpdateCurrenciesBtn, &QPushButton::clicked, this,
                [this] { UpdateCurrenciesBtnClick(); });

        auto *g = new QGridLayout;
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(4);
        kolumny->addLayout(g);
        kolumny->addStretch(1);
        for (int i = 1; i <= kDietyOpcjeWierszy; ++i) {
            g->addWidget(pole(box, s, dietyOpcjeRzad("ForeignValue%1Edit", i), QStringLiteral("1")),
                         i - 1, 0);
            // Row i takes entry i - 1 of the default codes, so row 1 starts as EUR and row 7 as
            // USD.
            g->addWidget(waluta(box, s, dietyOpcjeRzad("ForeignCurrency%1Cbx", i),
                                QString::fromLatin1(kDietyOpcjeWalutyRzedow[i - 1])),
                         i - 1, 1);
            g->addWidget(etykieta(QStringLiteral("="), box), i - 1, 2);
            g->addWidget(pole(box, s, dietyOpcjeRzad("PLNValue%1Edit", i), QStringLiteral("1"), 80),
                         i - 1, 3);
            g->addWidget(etykieta(QStringLiteral("PLN"), box), i - 1, 4);
        }
        g->setRowStretch(kDietyOpcjeWierszy, 1);
        // The two boxes hold opposite states. Each handler sets the other box, and the exchange
        // ends because setChecked emits nothing when the state is already right: ticking manual
        // clears update, whose handler then sets manual to the value it already has.
        connect(reczne, &QCheckBox::toggled, this,
                [aktualizuj](bool on) { aktualizuj->setChecked(!on); });
        // As toggled also follows setChecked, the pair reacts during loading. The update key is
        // read after the manual one and so decides: a file with both at 1 ends with update on and
        // manual off, and one with both at 0 ends with manual on.
        connect(aktualizuj, &QCheckBox::toggled, this, [this, reczne](bool on) {
            reczne->setChecked(!on);
            odswiezWaluty();
        });
    }

    // the two check boxes that exclude each other, when clicked
    QCheckBox *lista = Przelaczniki.value(QStringLiteral("CountryListChk"));
    QCheckBox *srednia = Przelaczniki.value(QStringLiteral("AvgRateChk"));
    // clicked is used here, not toggled, so only the user's own clicks switch the other box.
    // Values set by SetDefaults or LoadSettings stand as they are, even if the file has both on or
    // both off.
    connect(lista, &QCheckBox::clicked, this, [srednia](bool on) { srednia->setChecked(!on); });
    connect(srednia, &QCheckBox::clicked, this, [lista](bool on) { lista->setChecked(!on); });

    // the grids: columns and their editors
    {
        QTableView *t = m_siatkaKrajow;
        t->verticalHeader()->hide();
        t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
        t->setAlternatingRowColors(true);
        // the amounts at least as wide as their headings, the name taking the room left
        t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        t->horizontalHeader()->setMinimumSectionSize(75);
        for (int c = 1; c < m_kraje->columnCount(); ++c)
            t->setColumnWidth(c, std::max(75, t->horizontalHeader()->sectionSizeHint(c) + 8));
        // The view does not take ownership of its delegate, so the view is passed as parent to
        // have it deleted along with the grid.
        auto *d = new DietyOpcjeDelegat(t);
        d->edytor = [](QWidget *parent, const QModelIndex &i) -> QWidget * {
            // The shown column is translated to a field identifier before comparing, so the choice
            // of editor follows the field and not its position in the grid.
            if (TCountriesDataSource::IdKolumny(i.column()) == TCountriesDataSource::kCurrency) {
                auto *c = new QComboBox(parent);
                c->addItems(KodyWalut());
                return c;
            }
            auto *e = new QLineEdit(parent);
            e->setAlignment(Qt::AlignRight);
            return e;
        };
        d->sprawdzanaKolumna = [](int c) {
            const int id = TCountriesDataSource::IdKolumny(c);
            return id == TCountriesDataSource::kRate || id == TCountriesDataSource::kLodging;
        };
        // The rate and lodging columns accept whole numbers and refuse an empty text, unlike the
        // activity amounts, which may have decimals or be empty.
        d->sprawdz = [this](const QString &tekst) {
            const QString blad = WynikSprawdzenia(Sprawdzenie::Calkowita, tekst);
            if (!blad.isEmpty())
                velmo::ui().showMessage(blad, QString());
            return blad.isEmpty();
        };
        t->setItemDelegate(d);
    }
    {
        QTableView *t = m_siatkaCzynnosci;
        t->verticalHeader()->hide();
        t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
        t->setAlternatingRowColors(true);
        t->setColumnWidth(0, 200);
        t->setColumnWidth(1, 200);
        auto *d = new DietyOpcjeDelegat(t);
        // The known names are read each time an editor opens, so names added by Prepare or by a
        // successful OK show up without rebuilding the grid.
        d->edytor = [this](QWidget *parent, const QModelIndex &i) -> QWidget * {
            if (i.column() == TActivitiesDataSource::kName) {
                // the known names, and any typed one
                auto *c = new QComboBox(parent);
                c->setEditable(true);
                // Enter in an editable list would otherwise insert the typed text as a new entry
                // of this temporary editor. The lasting list is extended in OkBtnClick, once the
                // grid has been saved.
                c->setInsertPolicy(QComboBox::NoInsert);
                c->addItems(m_znaneCzynnosci);
                return c;
            }
            auto *e = new QLineEdit(parent);
            e->setAlignment(Qt::AlignRight);
            return e;
        };
        d->sprawdzanaKolumna = [](int c) {
            return c == TActivitiesDataSource::kAmount;
        };
        d->sprawdz = [](const QString &tekst) {
            const QString blad = WynikSprawdzenia(Sprawdzenie::Dziesietna, tekst);
            if (!blad.isEmpty())
                velmo::ui().showMessage(blad, QString());
            return blad.isEmpty();
        };
        t->setItemDelegate(d);
    }

    OkBtn = velmo::dialogButton(QStringLiteral("Ok"), panel, true);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    CancelBtn = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    body->addLayout(velmo::buttonRow({OkBtn, CancelBtn}));
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });

    // the file keeps its sections in the order of the table of settings, whatever the pages'
    std::stable_sort(k->opcje.begin(), k->opcje.end(),
                     [](const DietyOpcja &a, const DietyOpcja &b) {
                         // The stable sort keeps the order of creation inside a section. That
                         // keeps ManualCurrencyRatesChk ahead of UpdateCurrenciesChk, which the
                         // loading of that pair relies on.
                         return dietyOpcjeNumerSekcji(a.sekcja) < dietyOpcjeNumerSekcji(b.sekcja);
                     });

    Robocze::UstawGradientyFormy(this);
    resize(760, 580);
}

// Depends on the folder set by Open. With an empty folder the result is relative to the working
// directory, which is why LoadSettings stops before it reads or writes anything in that case.
QString TODietyOpcje::plik(const QString &nazwa) const
{
    return QDir(m_folder).filePath(nazwa);
}

// The folder is stored first because plik builds the paths from it. Listeners are told last, when
// both the settings and the grids have been loaded. A grid file that fails to load is logged and
// the opening goes on.
void TODietyOpcje::Open(const QString &folder)
{
    m_folder = folder;
    QDir().mkpath(folder);
    LoadSettings();
    if (!m_kraje->LoadFromFile(plik(kDietyOpcjeKraje)))
        TraceBledow(QStringLiteral("Opcje diet: nie wczytano ") + plik(kDietyOpcjeKraje));
    if (!m_czynnosci->LoadFromFile(plik(kDietyOpcjeCzynnosci)))
        TraceBledow(QStringLiteral("Opcje diet: nie wczytano ") + plik(kDietyOpcjeCzynnosci));
    poUstawieniach();
}

// Prepares the state for a new run: the suggestions for activity names and the mark that charges
// were imported. It reads from the folder set by Open, so it belongs after that call.
void TODietyOpcje::Prepare()
{
    m_znaneCzynnosci.clear();
    QStringList linie;
    if (QFileInfo::exists(plik(kDietyOpcjeZnane))
        && velmo::czytajLinieCp1250(plik(kDietyOpcjeZnane), linie)) {
        // the list's own text form: its field name first, then one name per line
        for (int i = 1; i < linie.size(); ++i)
            if (!linie[i].isEmpty())
                m_znaneCzynnosci << linie[i];
    } else {
        m_znaneCzynnosci = {QStringLiteral("Myjnia"), QStringLiteral("Załadunek"),
                            QStringLiteral("Rozładunek")};
    }
    m_chargesImported = false;
}

// Puts each registered control back to its default without touching a file. LoadSettings starts
// with it, so a key the file lacks ends up with the default and not with what was typed before.
void TODietyOpcje::SetDefaults()
{
    for (const DietyOpcja &o : k->opcje) {
        switch (o.rodzaj) {
        case DietyOpcjaRodzaj::Przelacznik:
            static_cast<QCheckBox *>(o.kontrolka)->setChecked(o.domyslna == u'1');
            break;
        case DietyOpcjaRodzaj::Pole:
            static_cast<QLineEdit *>(o.kontrolka)->setText(o.domyslna);
            // setText does not emit editingFinished, so SprawdzPole will not run to remove an old
            // error colour. It has to be cleared here.
            oznacz(o.kontrolka, false);
            break;
        case DietyOpcjaRodzaj::Waluta: {
            auto *c = static_cast<QComboBox *>(o.kontrolka);
            c->setCurrentIndex(c->findText(o.domyslna));
            break;
        }
        case DietyOpcjaRodzaj::Data:
            CurrencyDateEdit->setDate(QDate::currentDate());
            break;
        }
    }
    // Called outright because the handler of the update box runs only on a change, and the box may
    // already have been in its default state.
    odswiezWaluty();
}

// Defaults first, then the values found in the file over them. If the file does not exist it is
// created from those defaults, and if it cannot be read the defaults remain and the failure is
// logged.
void TODietyOpcje::LoadSettings()
{
    SetDefaults();
    const QString p = plik(kDietyOpcjePlik);
    if (m_folder.isEmpty())
        return;
    velmo::TPlikIni ini;
    if (!QFileInfo::exists(p)) {
        if (!SaveSettings())
            TraceBledow(QStringLiteral("Opcje diet: nie zapisano ") + p);
    } else if (ini.Czytaj(p)) {
        // A marker that stands for "key not present". It has to differ from an empty text, which
        // is a real value here: an empty date means no date, and an empty field stays empty.
        const QString brak = QStringLiteral("\x01");
        for (const DietyOpcja &o : k->opcje) {
            const QString v = ini.CzytajTekst(o.sekcja, o.nazwa, brak);
            if (v == brak)
                continue;
            switch (o.rodzaj) {
            case DietyOpcjaRodzaj::Przelacznik: {
                int n = 0;
                // Any whole number other than 0 means on, so "1" and "2" both tick the box. A text
                // that does not read as a number unticks it, even where the default is on.
                static_cast<QCheckBox *>(o.kontrolka)
                        ->setChecked(velmo::IniScanner::wholeNumber(v, n) && n != 0);
                break;
            }
            case DietyOpcjaRodzaj::Pole:
                // Taken as it stands, without a check. A wrong text from the file is caught when
                // the user leaves the field or presses OK.
                static_cast<QLineEdit *>(o.kontrolka)->setText(v);
                break;
            case DietyOpcjaRodzaj::Waluta: {
                // a code the list does not offer keeps the default
                auto *c = static_cast<QComboBox *>(o.kontrolka);
                const int i = c->findText(v);
                if (i >= 0)
                    c->setCurrentIndex(i);
                break;
            }
            case DietyOpcjaRodzaj::Data:
                // The counterpart of SaveSettings, which writes an empty text for "no date". A
                // text that cannot be read as a date changes nothing, so the current day set by
                // SetDefaults remains.
                if (v.isEmpty()) {
                    CurrencyDateEdit->setDate(kDietyOpcjeBezDaty);
                } else {
                    const std::optional<TDateTime> d = Robocze::TekstNaData(v.toLatin1());
                    if (d && *d > 0)
                        CurrencyDateEdit->setDate(velmo::toQDateTime(*d).date());
                }
                break;
            }
        }
    } else {
        TraceBledow(QStringLiteral("Opcje diet: nie wczytano ") + p);
    }
    // Set directly because toggled does not fire when the loaded state equals the default, and the
    // dependent box would keep an earlier enabled state.
    Przelaczniki.value(QStringLiteral("NightInPLChk"))
            ->setEnabled(Przelaczniki.value(QStringLiteral("timeInPLChk"))->isChecked());
    odswiezWaluty();
}

// Writes the present state of the controls without checking it; OkBtnClick does the checking
// beforehand. The result tells whether the file was written, and a failure is logged here, so
// callers need only decide what to show.
bool TODietyOpcje::SaveSettings()
{
    const QString p = plik(kDietyOpcjePlik);
    velmo::TPlikIni ini;
    // The existing content is read first and the controls' values are then set on top of it, so
    // the save does not start from an empty set of keys.
    if (QFileInfo::exists(p))
        ini.Czytaj(p);
    for (const DietyOpcja &o : k->opcje) {
        switch (o.rodzaj) {
        case DietyOpcjaRodzaj::Przelacznik:
            ini.PiszLiczbe(o.sekcja, o.nazwa,
                           static_cast<QCheckBox *>(o.kontrolka)->isChecked() ? 1 : 0);
            break;
        case DietyOpcjaRodzaj::Pole:
            ini.PiszTekst(o.sekcja, o.nazwa, static_cast<QLineEdit *>(o.kontrolka)->text());
            break;
        case DietyOpcjaRodzaj::Waluta:
            ini.PiszTekst(o.sekcja, o.nazwa, static_cast<QComboBox *>(o.kontrolka)->currentText());
            break;
        case DietyOpcjaRodzaj::Data: {
            const TDateTime d = DataKursow();
            ini.PiszTekst(o.sekcja, o.nazwa,
                          d > 0 ? QString::fromLatin1(Robocze::DataTekst(d)) : QString());
            break;
        }
        }
    }
    if (ini.Zapisz(p))
        return true;
    TraceBledow(QStringLiteral("Opcje diet: nie zapisano ") + p);
    return false;
}

// Brings the enabled states on the currency page in line with the two check boxes: the rows can be
// edited in manual mode, the button used in update mode.
void TODietyOpcje::odswiezWaluty()
{
    const bool aktualizuj = Przelaczniki.value(QStringLiteral("UpdateCurrenciesChk"))->isChecked();
    const bool reczne = Przelaczniki.value(QStringLiteral("ManualCurrencyRatesChk"))->isChecked();
    // The update box can still be toggled while a download waits in its event loop. Testing the
    // flag keeps such a toggle from enabling the button again too early.
    UpdateCurrenciesBtn->setEnabled(aktualizuj && !m_pobieranie);
    for (int i = 1; i <= kDietyOpcjeWierszy; ++i) {
        Pola.value(dietyOpcjeRzad("ForeignValue%1Edit", i))->setEnabled(reczne);
        ListyWalut.value(dietyOpcjeRzad("ForeignCurrency%1Cbx", i))->setEnabled(reczne);
        Pola.value(dietyOpcjeRzad("PLNValue%1Edit", i))->setEnabled(reczne);
    }
}

// PLN for one unit of the currency, taken from the first row with that code. With "100", SEK and
// "40,5" the result is 40.5 / 100 = 0.405. A code found in no row gives 1, and so does a row whose
// amounts cannot be used.
double TODietyOpcje::ExchangeRate(const QString &code) const
{
    for (int i = 1; i <= kDietyOpcjeWierszy; ++i) {
        if (ListyWalut.value(dietyOpcjeRzad("ForeignCurrency%1Cbx", i))->currentText() != code)
            continue;
        // The first matching row decides even when its texts are unusable; a later row with the
        // same code is not tried.
        const QString obca = Pola.value(dietyOpcjeRzad("ForeignValue%1Edit", i))->text();
        const QString pln = Pola.value(dietyOpcjeRzad("PLNValue%1Edit", i))->text();
        double o = 0, p = 0;
        // an empty text, one that does not read, or a foreign amount of 0 gives no rate: the
        // division would make one of nothing
        if (obca.isEmpty() || pln.isEmpty() || !dietyOpcjeDziesietna(obca, o)
            || !dietyOpcjeDziesietna(pln, p) || o == 0)
            return 1;
        return p / o;
    }
    return 1;
}

// Compares names exactly, including case, and takes the first match. The result is the pointer the
// data source hands out, or null when no country has that name, so callers must test it.
const velmo::TRate *TODietyOpcje::FindCountry(const QString &name) const
{
    for (int i = 0; i < m_kraje->Count(); ++i)
        if (m_kraje->Country(i)->Name == name)
            return m_kraje->Country(i);
    return nullptr;
}

double TODietyOpcje::FindActivityAmount(const QString &name) const
{
    const velmo::TActivity *a = m_czynnosci->FindByName(name);
    // -1 marks an unknown activity, so that it can be told from a known one whose amount is 0.
    return a ? a->Amount : -1;
}

// Text of one row as typed, for example "1 EUR = 4,30 PLN". Rows count from 1; a number outside 1
// to 7 gives an empty text, which also avoids using the null pointer a missing name would return.
QString TODietyOpcje::CurrencyText(int i) const
{
    if (i < 1 || i > kDietyOpcjeWierszy)
        return {};
    return Pola.value(dietyOpcjeRzad("ForeignValue%1Edit", i))->text() + u' '
           + ListyWalut.value(dietyOpcjeRzad("ForeignCurrency%1Cbx", i))->currentText()
           + QStringLiteral(" = ") + Pola.value(dietyOpcjeRzad("PLNValue%1Edit", i))->text()
           + QStringLiteral(" PLN");
}

// Converts the blank date to 0, the value the other methods treat as "no day chosen". SaveSettings
// then stores an empty text, and the download asks for the current rates.
TDateTime TODietyOpcje::DataKursow() const
{
    const QDate d = CurrencyDateEdit->date();
    return d <= kDietyOpcjeBezDaty ? 0 : velmo::fromQDate(d);
}

// Looks among the text fields first and then among the currency lists. value() returns a null
// pointer for an unknown name, so both lookups are tested, and a name found in neither gives an
// empty text.
QString TODietyOpcje::Tekst(const QString &nazwa) const
{
    if (QLineEdit *e = Pola.value(nazwa))
        return e->text();
    if (QComboBox *c = ListyWalut.value(nazwa))
        return c->currentText();
    return {};
}

// An unknown name counts as not ticked, the same answer as for a cleared box, so a misspelt name
// passes unnoticed.
bool TODietyOpcje::Zaznaczone(const QString &nazwa) const
{
    QCheckBox *c = Przelaczniki.value(nazwa);
    return c && c->isChecked();
}

// "7,63" gives 7.63. An empty or unreadable text and an unknown name give 0, which a caller cannot
// tell from a typed 0.
double TODietyOpcje::Liczba(const QString &nazwa) const
{
    double v = 0;
    return dietyOpcjeDziesietna(Tekst(nazwa), v) ? v : 0;
}

// Maps a field name to its kind of check through a table built on the first call. A name that is
// not in the table gets Brak, which means no check at all.
TODietyOpcje::Sprawdzenie TODietyOpcje::SprawdzeniePola(const QString &nazwa)
{
    static const QHash<QString, Sprawdzenie> sprawdzenia = [] {
        QHash<QString, Sprawdzenie> h;
        for (const char *n :
             {"NightRideEdit", "DrvLowDistEdit", "DrvHighDistEdit", "StdLowDistEdit",
              "StdHighDistEdit", "DistAbroadEdit", "AvgRateEdit", "AvgNightRateEdit", "PensionEdit",
              "ConstChargeEdit", "GerMinHourWageTextEdit", "PolMinHourWageTextEdit",
              "GerMinFoodRateTextEdit", "GerMinLodgeRateTextEdit", "NorMinHourWageTextEdit",
              "FraMinHourWageTextEdit",
              // read by the rules like their siblings, so checked like them
              "WeekendValueEdit", "Std2LowDistEdit", "Std2HighDistEdit"})
            h.insert(QString::fromLatin1(n), Sprawdzenie::Dziesietna);
        for (const char *n : {"DrvDistEdit", "StdDistEdit", "PrcNightRateEdit", "Std2DistEdit"})
            h.insert(QString::fromLatin1(n), Sprawdzenie::Calkowita);
        for (int i = 1; i <= kDietyOpcjeWierszy; ++i) {
            h.insert(dietyOpcjeRzad("PLNValue%1Edit", i), Sprawdzenie::Dziesietna);
            // A foreign amount may be empty because ExchangeRate handles that case, but otherwise
            // it has to be whole, as in 1 or 100 units. The PLN side may have decimals.
            h.insert(dietyOpcjeRzad("ForeignValue%1Edit", i), Sprawdzenie::CalkowitaLubPusta);
        }
        return h;
    }();
    return sprawdzenia.value(nazwa, Sprawdzenie::Brak);
}

// An empty answer means the text is accepted; otherwise it is the message to show. "12,5" passes
// as a decimal, and an empty text passes for every kind except Calkowita. Being independent of the
// window's state, it serves the fields and the grid cells alike.
QString TODietyOpcje::WynikSprawdzenia(Sprawdzenie s, const QString &tekst)
{
    switch (s) {
    case Sprawdzenie::Brak:
        return {};
    case Sprawdzenie::Dziesietna: {
        double v = 0;
        if (tekst.isEmpty() || dietyOpcjeDziesietna(tekst, v))
            return {};
        return tekst + QStringLiteral(" nie jest liczbą");
    }
    case Sprawdzenie::CalkowitaLubPusta:
    case Sprawdzenie::Calkowita: {
        int v = 0;
        if ((tekst.isEmpty() && s == Sprawdzenie::CalkowitaLubPusta)
            || (!tekst.isEmpty() && velmo::IniScanner::wholeNumber(tekst, v)))
            return {};
        return tekst + QStringLiteral(" nie jest liczbą całkowitą");
    }
    }
    return {};
}

// Tints a field or restores it. The state is kept in a property of the widget, and one that was
// never set reads as false, so an untouched field counts as correct and its palette is not
// replaced needlessly.
void TODietyOpcje::oznacz(QWidget *pole, bool niepoprawne)
{
    if (pole->property("niepoprawne").toBool() == niepoprawne)
        return;
    pole->setProperty("niepoprawne", niepoprawne);
    QPalette p = pole->palette();
    p.setColor(QPalette::Base,
               niepoprawne ? QColor(255, 224, 224) : palette().color(QPalette::Base));
    pole->setPalette(p);
}

// Checks one field, colours it and shows the message if needed. A name without a field passes.
// When a check starts again while its message is open, the second run stays silent but still
// returns false.
bool TODietyOpcje::SprawdzPole(const QString &nazwa)
{
    QLineEdit *e = Pola.value(nazwa);
    if (!e)
        return true;
    const QString blad = WynikSprawdzenia(SprawdzeniePola(nazwa), e->text());
    oznacz(e, !blad.isEmpty());
    if (blad.isEmpty())
        return true;
    // the box takes the focus away from the edit, which would check it again
    if (!m_sprawdzanie) {
        m_sprawdzanie = true;
        velmo::ui().showMessage(blad, QString());
        m_sprawdzanie = false;
    }
    return false;
}

// The manager reloads before the callback runs, so a listener that recalculates in the callback
// finds it up to date. The callback is optional.
void TODietyOpcje::poUstawieniach()
{
    m_milog->LoadSettings();
    if (PoZmianieUstawien)
        PoZmianieUstawien();
}

// Checks, saves, closes and then notifies, in that order. A failure at the first two stages leaves
// the window open with its contents, so the user can correct the value or try again.
void TODietyOpcje::OkBtnClick()
{
    if (m_pobieranie)
        return;
    // Fields are checked in the order of the list, and the loop stops at the first wrong one, so
    // one message appears and the focus goes to that field.
    for (const DietyOpcja &o : k->opcje)
        if (o.rodzaj == DietyOpcjaRodzaj::Pole && !SprawdzPole(o.nazwa)) {
            static_cast<QLineEdit *>(o.kontrolka)->setFocus();
            return;
        }
    // a file that could not be written keeps the window open: closing would pass for a save
    QString niezapisany;
    // The files are written one after another, and the first failure stops the chain. Those
    // already written stay written, and the message names the one that failed.
    if (!SaveSettings())
        niezapisany = kDietyOpcjePlik;
    else if (!m_kraje->SaveToFile(plik(kDietyOpcjeKraje)))
        niezapisany = kDietyOpcjeKraje;
    else if (!m_czynnosci->SaveToFile(plik(kDietyOpcjeCzynnosci)))
        niezapisany = kDietyOpcjeCzynnosci;
    if (niezapisany.isEmpty()) {
        bool dopisane = false;
        for (int i = 0; i < m_czynnosci->Count(); ++i) {
            const QString n = m_czynnosci->Activity(i)->Name;
            // Comparing without case keeps "myjnia" from being added next to "Myjnia". As the list
            // grows inside the loop, a new name used in two rows of the grid is also added once.
            if (n.isEmpty() || m_znaneCzynnosci.contains(n, Qt::CaseInsensitive))
                continue;
            m_znaneCzynnosci << n;
            dopisane = true;
        }
        // Written when a name was added, or when the file does not exist yet, so the built-in
        // names get stored too.
        if (dopisane || !QFileInfo::exists(plik(kDietyOpcjeZnane))) {
            // The heading is required: Prepare skips the first line, so without it the first name
            // would be lost at the next reading.
            QStringList linie{QStringLiteral("Activity")};
            linie << m_znaneCzynnosci;
            if (!velmo::zapiszLinieCp1250(plik(kDietyOpcjeZnane), linie))
                niezapisany = kDietyOpcjeZnane;
        }
    }
    if (!niezapisany.isEmpty()) {
        velmo::ui().showMessage(QStringLiteral("Nie udało się zapisać pliku ") + niezapisany,
                                QStringLiteral("Uwaga"));
        return;
    }
    // The window is closed before the listeners run, so whatever they start does not happen behind
    // an open modal dialog.
    accept();
    poUstawieniach();
}

// Leaves without keeping the controls' edits: the settings are read again from the file, the
// listeners are told, and the country grid is reloaded. During a download it returns at once, so
// the window cannot close under the waiting call.
void TODietyOpcje::CancelBtnClick()
{
    if (m_pobieranie)
        return;
    LoadSettings();
    poUstawieniach();
    if (!m_kraje->LoadFromFile(plik(kDietyOpcjeKraje)))
        TraceBledow(QStringLiteral("Opcje diet: nie wczytano ") + plik(kDietyOpcjeKraje));
    // the activity grid is written as it stands: its edits stay even now
    if (!m_czynnosci->SaveToFile(plik(kDietyOpcjeCzynnosci)))
        TraceBledow(QStringLiteral("Opcje diet: nie zapisano ") + plik(kDietyOpcjeCzynnosci));
    // The base version is called by name because the override in this class leads back here and
    // would recurse without end.
    QDialog::reject();
}

void TODietyOpcje::reject()
{
    // Escape and the close button cancel as "Anuluj" does, so that no unsaved value stays in the
    // controls the rules read
    CancelBtnClick();
}

// Fetches rates for the chosen day, or the current ones when the date is blank, and puts them into
// the rows. Nothing is saved: the new values reach the file with OK, and Cancel drops them.
void TODietyOpcje::UpdateCurrenciesBtnClick()
{
    if (m_pobieranie)
        return;
    // the request waits in a local event loop, so the window keeps painting meanwhile; the
    // buttons stay off until it is back
    m_pobieranie = true;
    UpdateCurrenciesBtn->setEnabled(false);
    OkBtn->setEnabled(false);
    CancelBtn->setEnabled(false);
    velmo::ui().setBusyCursor(true);
    // Read once before the wait, because the user can still change the date edit while the event
    // loop runs.
    const TDateTime dzien = DataKursow();
    bool ok = false;
    QString status;
    if (dzien > 0) {
        ok = m_kursyWalut->PobierzKursyNaDzien(dzien);
        status = m_kursyWalut->Status();
    } else {
        // This branch leaves the status empty, so a failure here shows the general error text.
        ok = m_kursyWalut->PobierzAktualneKursy() == 1;
    }
    velmo::ui().setBusyCursor(false);
    // Cleared before odswiezWaluty is called, as that method keeps the update button disabled
    // while the flag is set.
    m_pobieranie = false;
    OkBtn->setEnabled(true);
    CancelBtn->setEnabled(true);
    odswiezWaluty();
    // On failure the rows keep their previous values. The OK status can accompany a failed result,
    // so it is replaced by the general error text instead of being shown as the reason.
    if (!ok) {
        velmo::ui().showMessage(status.isEmpty() || status == TOKursyWalut::kStatusOk
                                        ? TOKursyWalut::kStatusBlad
                                        : status,
                                QString());
        return;
    }
    for (int i = 1; i <= kDietyOpcjeWierszy; ++i) {
        const QString kod
                = ListyWalut.value(dietyOpcjeRzad("ForeignCurrency%1Cbx", i))->currentText();
        // A code without a rate in the table gets 1 and 1, from which ExchangeRate computes 1.
        // With a multiplier of 100 and a rate of 2.5 the row shows "100" and "2.5", and
        // ExchangeRate gives 0.025.
        const TCurrencyRate *kurs = m_kursyWalut->Kurs(kod);
        Pola.value(dietyOpcjeRzad("ForeignValue%1Edit", i))
                ->setText(kurs ? QString::number(kurs->przelicznik) : QStringLiteral("1"));
        // Fifteen significant digits keep the rate as published; the default of six would turn
        // 123.4567 into 123.457. QString::number writes a point whatever the locale, which the
        // decimal reading accepts.
        Pola.value(dietyOpcjeRzad("PLNValue%1Edit", i))
                ->setText(kurs ? QString::number(kurs->kurs, 'g', 15) : QStringLiteral("1"));
        // The values were set by code, so no check follows that would remove an error colour left
        // from earlier typing.
        oznacz(Pola.value(dietyOpcjeRzad("ForeignValue%1Edit", i)), false);
        oznacz(Pola.value(dietyOpcjeRzad("PLNValue%1Edit", i)), false);
    }
    // the rows hold that table's rates now, whatever day was asked for
    if (m_kursyWalut->DataTabeli() > 0)
        CurrencyDateEdit->setDate(velmo::toQDateTime(m_kursyWalut->DataTabeli()).date());
    velmo::ui().showMessage(QStringLiteral("Gotowe"), QString(), velmo::MessageKind::Information);
}

// Replaces the function that opens the charges editor and ties the button to it: an empty function
// disables the button. The button must already exist, so this cannot be called before zbuduj.
void TODietyOpcje::UstawEdycjeObciazen(std::function<void(QWidget *)> otworz)
{
    m_edycjaObciazen = std::move(otworz);
    ChargeImportBtn->setEnabled(bool(m_edycjaObciazen));
}

void TODietyOpcje::ChargeImportBtnClick()
{
    if (!m_edycjaObciazen)
        return;
    m_edycjaObciazen(this);
    // Set after the opener returns, whatever the user did in the editor, because its result is not
    // reported back. Prepare clears the mark again.
    m_chargesImported = true;
}
