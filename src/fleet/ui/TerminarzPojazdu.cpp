/*
 * Lists the scheduled services of one vehicle within a period and edits them through a modal
 * dialog. The window fills the dialog with Ustaw when changing an entry, runs it through
 * PokazDialog, reads it with Pobierz and passes the result to Logika, which holds the list; the
 * grid is refreshed after a success. One cell function, Druk_PodajText_Ekran, feeds the grid, the
 * PDF, the CSV and the printout, with the header as row 0 and list entry n as row n + 1. The
 * vehicle and the period are kept in Logika and have to be set there before WypelnijListe runs.
 */
#include "fleet/ui/TerminarzPojazdu.h"

#include "core/PomoceVL.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "core/TextLines.h"
#include "events/CacheDanychB.h"
#include "fleet/ui/EwidencjaKodow.h"
#include "fleet/ui/PowiadomienieTerminarza.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tables/ui/ExpImpXML_Opcje.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TOGrafikPojED *OGrafikPojED = nullptr;

using namespace velmo::terminarz;

namespace {

// TColor keeps red in its lowest byte and blue in its third, the reverse of the usual RGB order:
// 0x0080FF becomes red 255, green 128, blue 0.
QColor tpQKolor(velmo::TColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The line edit exists only once the box is editable, so the length limit comes after setEditable.
// NoInsert keeps Enter from adding typed text to the list; bOKClick does that for accepted
// entries.
QComboBox *tpLista(QWidget *rodzic, const char *nazwa, int dlugosc, int szerokosc)
{
    auto *c = new QComboBox(rodzic);
    c->setObjectName(QString::fromLatin1(nazwa));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(dlugosc);
    c->setMinimumWidth(szerokosc);
    return c;
}

// A width of 0 leaves the field's width to the layout.
QLineEdit *tpPole(QWidget *rodzic, const char *nazwa, int dlugosc, int szerokosc = 0)
{
    auto *e = new QLineEdit(rodzic);
    e->setObjectName(QString::fromLatin1(nazwa));
    e->setMaxLength(dlugosc);
    if (szerokosc > 0)
        e->setFixedWidth(szerokosc);
    return e;
}

QCheckBox *tpPudelko(QWidget *rodzic, const char *nazwa, const QString &tekst)
{
    auto *c = new QCheckBox(tekst, rodzic);
    c->setObjectName(QString::fromLatin1(nazwa));
    return c;
}

// The order matters: filling an empty box selects its first item, and changing the index rewrites
// the edit text. The index is therefore reset first and the wanted text set last.
void tpUstawListe(QComboBox *c, const QStringList &lista, const QString &tekst)
{
    c->clear();
    c->addItems(lista);
    c->setCurrentIndex(-1);
    c->setEditText(tekst);
}

QStringList tpElementy(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

QString tpPlik(const char *nazwa)
{
    return velmo::programPath(QString::fromLatin1(nazwa));
}

// Column 4 of the schedule grid: the hours and km text, then the letters "S" at 75 and "P" at
// 85 pixels from the cell's left edge, red while the reminder is to be sent, blue once sent.
class TpKomorkaPowiadomienia : public QStyledItemDelegate
{
public:
    TpKomorkaPowiadomienia(const TOGrafikPojED *okno, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_okno(okno)
    {}
    // Draws the whole cell without the base class, so the background, the selection and the border
    // lines are all made here. The grid's rows count from 0 and the cell function's data rows from
    // 1, hence the + 1.
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        TKomorkaDruku k;
        m_okno->Druk_PodajText_Ekran(kKolumnaPowiadomienia, i.row() + 1, k);
        velmo::TColor tlo = k.Tlo;
        // A selected row gets a scaled version of its own colour instead of the style's highlight,
        // so the colour from KolorWiersza still shows through.
        if (o.state & QStyle::State_Selected)
            tlo = Robocze::SkalujKolor(tlo, 85);
        p->save();
        p->fillRect(o.rect, tpQKolor(tlo));
        p->setPen(QColor(226, 221, 208));
        p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
        p->drawLine(o.rect.topRight(), o.rect.bottomRight());
        QFont f = o.font;
        // setPixelSize accepts only positive values, hence the change of sign.
        f.setPixelSize(-Robocze::WysokoscCzcionki(k.Rozmiar));
        p->setFont(f);
        const std::size_t w = std::size_t(i.row());
        const auto &lista = m_okno->Logika.Lista();
        // An empty list still has one grid row; that row gets its background and lines but no
        // text.
        if (w < lista.size()) {
            const TRekBXML_GrafikPoj &r = *lista[w];
            const QRect tekst = o.rect.adjusted(2, 0, 0, 0);
            const QString godziny = TekstPowiadomienia(r);
            p->setPen(Qt::black);
            p->drawText(tekst, Qt::AlignLeft | Qt::AlignVCenter, godziny);
            // the letters stand at 75 and 85 pixels, or just after a longer hours and km text
            const int s = std::max(75, 2 + QFontMetrics(f).horizontalAdvance(godziny) + 6);
            // A state for which KolorLiteryPowiadomienia gives no colour draws nothing. The
            // positions are fixed by the caller, so a missing "S" does not shift the "P".
            const auto litera = [&](int x, std::int32_t stan, QChar znak) {
                if (const auto kolor = KolorLiteryPowiadomienia(stan)) {
                    p->setPen(tpQKolor(*kolor));
                    p->drawText(o.rect.adjusted(x, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                QString(znak));
                }
            };
            // With a text 50 pixels wide, 2 + 50 + 6 is below 75, so the letters stand at 75 and
            // 85; a text of 90 pixels moves them to 98 and 108.
            litera(s, r.I_DS, QLatin1Char('S'));
            litera(s + 10, r.I_DM, QLatin1Char('P'));
        }
        p->restore();
    }

private:
    // Not owned. The delegate belongs to the grid, which is a child of this window, so the window
    // is there whenever a cell is painted.
    const TOGrafikPojED *m_okno;
};

} // namespace

// --- "Termin dla pojazdu" ------------------------------------------------------------------------

TOGrafikPojDod::TOGrafikPojDod(QWidget *parent)
    : QDialog(parent)
{
    using T = TOBXML_GrafikPoj;
    setObjectName(QStringLiteral("OGrafikPojDod"));
    setWindowTitle(QStringLiteral("Termin dla pojazdu"));
    // The length limits come from the record class, so the text typed here is held to the same
    // limits as the stored fields.
    eAkcja = tpLista(this, "eAkcja", T::kOpis, 380);
    eData = new TWprowadzDate(this);
    eData->setObjectName(QStringLiteral("eData"));
    eCzas = new TWprowadzCzas(this);
    eCzas->setObjectName(QStringLiteral("eCzas"));
    eLicznik = tpPole(this, "eLicznik", 9, 90);
    eCzasPowiad = tpPole(this, "eCzasPowiad", 6, 60);
    eLicznikPowiad = tpPole(this, "eLicznikPowiad", 9, 60);
    cbPowiadSMS = tpPudelko(this, "cbPowiadSMS", QStringLiteral("Powiadom SMS na tel:"));
    cbPowiadomionoSMS = tpPudelko(this, "cbPowiadomionoSMS", QStringLiteral("Powiadomiono"));
    eSMSTel = tpLista(this, "eSMSTel", T::kTelefon, 180);
    cbPowiadMail = tpPudelko(this, "cbPowiadMail", QStringLiteral("Powiadom Pocztą na adres:"));
    cbPowiadomionoMail = tpPudelko(this, "cbPowiadomionoMail", QStringLiteral("Powiadomiono"));
    eMail = tpLista(this, "eMail", T::kEmail, 180);
    eInformacja = tpPole(this, "eInformacja", T::kInformacja);
    eKosztUslugi = tpPole(this, "eKosztUslugi", T::kInformacja, 120);
    eKosztR = new QComboBox(this);
    eKosztR->setObjectName(QStringLiteral("eKosztR"));
    eKosztR->addItems(Waluty());
    cbWykonano = tpPudelko(this, "cbWykonano", QStringLiteral("Usługa została wykonana"));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 10);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(7);
    root->addLayout(g);
    const auto etykieta = [this](const QString &t) {
        auto *l = new QLabel(t, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const auto wiersz = [this](std::initializer_list<QWidget *> w) {
        auto *h = new QHBoxLayout;
        h->setSpacing(6);
        for (QWidget *x : w)
            h->addWidget(x);
        h->addStretch(1);
        return h;
    };
    // The first cell of a row uses r and the last one advances it, so a row can be added in the
    // middle without renumbering the others.
    int r = 0;
    g->addWidget(etykieta(QStringLiteral("Opis:")), r, 0);
    g->addWidget(eAkcja, r++, 1);
    g->addWidget(etykieta(QStringLiteral("Termin wykonania:")), r, 0);
    g->addLayout(wiersz({eData, eCzas}), r++, 1);
    g->addWidget(etykieta(QStringLiteral("Licznik wykonania:")), r, 0);
    g->addLayout(wiersz({eLicznik, new QLabel(QStringLiteral("km"), this)}), r++, 1);
    g->addWidget(etykieta(QStringLiteral("Powiadamiaj")), r, 0);
    g->addLayout(wiersz({eCzasPowiad, new QLabel(QStringLiteral("h   przed terminem"), this)}), r++,
                 1);
    g->addWidget(etykieta(QStringLiteral("Powiadamiaj")), r, 0);
    g->addLayout(wiersz({eLicznikPowiad,
                         new QLabel(QStringLiteral("km   przed zadanym stanem licznika"), this)}),
                 r++, 1);
    g->addWidget(cbPowiadSMS, r, 0);
    g->addLayout(wiersz({eSMSTel, cbPowiadomionoSMS}), r++, 1);
    g->addWidget(cbPowiadMail, r, 0);
    g->addLayout(wiersz({eMail, cbPowiadomionoMail}), r++, 1);
    g->addWidget(etykieta(QStringLiteral("Informacja:")), r, 0);
    g->addWidget(eInformacja, r++, 1);
    g->addWidget(etykieta(QStringLiteral("Koszt usługi:")), r, 0);
    g->addLayout(wiersz({eKosztUslugi, eKosztR}), r++, 1);
    g->addWidget(cbWykonano, r++, 1);
    g->setColumnStretch(1, 1);
    root->addSpacing(8);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
    for (QPushButton *b : {bOK, bAnuluj}) {
        b->setMinimumWidth(88);
        przyciski->addWidget(b);
    }
    root->addLayout(przyciski);
    connect(bOK, &QPushButton::clicked, this, &TOGrafikPojDod::bOKClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);

    // the lists of earlier inputs, then the predefined descriptions
    QStringList telefony, emaile, akcje;
    WczytajListeHistorii(tpPlik(kPlikTelefonow), telefony);
    WczytajListeHistorii(tpPlik(kPlikEmaili), emaile);
    WczytajListeHistorii(tpPlik(kPlikAkcji), akcje);
    // Both files go into the same list, the earlier inputs first. Only a failure to load the
    // predefined descriptions is signalled; the results of the three history loads are ignored.
    if (!WczytajListeHistorii(tpPlik(kPlikOpisow), akcje))
        velmo::ui().beep();
    tpUstawListe(eSMSTel, telefony, QString());
    tpUstawListe(eMail, emaile, QString());
    tpUstawListe(eAkcja, akcje, QString());
    eKosztR->setCurrentIndex(0);
}

// Clears the result for each showing made by the program, and bOKClick alone sets it, so leaving
// the dialog in another way yields false. A show event from the window system, such as a restore
// after minimising, must neither reset the result nor move the focus.
void TOGrafikPojDod::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        m_wynik = false;
        eAkcja->setFocus();
    }
    QDialog::showEvent(event);
}

// Copies an entry into the fields. A date of 0 or an empty Czas leaves its field as it stands,
// which in a newly built dialog is the field's own starting value.
void TOGrafikPojDod::Ustaw(const TDaneTerminu &d)
{
    // Dropping the index first keeps the box from still pointing at a list item that differs from
    // the text set next.
    eAkcja->setCurrentIndex(-1);
    eAkcja->setEditText(d.Opis);
    if (d.Data > 0)
        eData->UstawDate(d.Data);
    if (d.Czas)
        eCzas->UstawCzas(*d.Czas);
    eLicznik->setText(d.Licznik);
    eCzasPowiad->setText(d.CzasPowiad);
    eLicznikPowiad->setText(d.LicznikPowiad);
    cbPowiadSMS->setChecked(d.PowiadSMS);
    cbPowiadomionoSMS->setChecked(d.PowiadomionoSMS);
    eSMSTel->setCurrentIndex(-1);
    eSMSTel->setEditText(d.Telefon);
    cbPowiadMail->setChecked(d.PowiadMail);
    cbPowiadomionoMail->setChecked(d.PowiadomionoMail);
    eMail->setCurrentIndex(-1);
    eMail->setEditText(d.Email);
    eInformacja->setText(d.Informacja);
    eKosztUslugi->setText(d.Koszt);
    // This box is not editable, so a currency missing from its list changes nothing and the first
    // one, chosen by the constructor, stays.
    eKosztR->setCurrentText(d.Waluta);
    cbWykonano->setChecked(d.Wykonano);
}

// The counterpart of Ustaw. It reads the widgets as they are and checks nothing, so it also works
// after the dialog has closed, as long as the object exists.
TDaneTerminu TOGrafikPojDod::Pobierz() const
{
    TDaneTerminu d;
    d.Opis = eAkcja->currentText();
    const TDateTime data = eData->PobierzDate();
    d.Data = data > 0 ? data : 0;
    // A negative value means that no time was entered and leaves Czas empty; 0 is midnight and is
    // kept as a real time.
    const TDateTime czas = eCzas->PobierzCzas();
    if (czas >= 0)
        d.Czas = czas;
    d.Licznik = eLicznik->text();
    d.CzasPowiad = eCzasPowiad->text();
    d.LicznikPowiad = eLicznikPowiad->text();
    d.PowiadSMS = cbPowiadSMS->isChecked();
    d.PowiadomionoSMS = cbPowiadomionoSMS->isChecked();
    d.Telefon = eSMSTel->currentText();
    d.PowiadMail = cbPowiadMail->isChecked();
    d.PowiadomionoMail = cbPowiadomionoMail->isChecked();
    d.Email = eMail->currentText();
    d.Informacja = eInformacja->text();
    d.Koszt = eKosztUslugi->text();
    d.Waluta = eKosztR->currentText();
    d.Wykonano = cbWykonano->isChecked();
    return d;
}

// Checks the entry, then stores the inputs in the history files and closes. An error from
// BladTerminu leaves the dialog open with the fields as typed and nothing written.
void TOGrafikPojDod::bOKClick()
{
    // The default is written into the field rather than into the copy, because the window calls
    // Pobierz again after the dialog closes and has to get midnight too.
    if (eCzas->PobierzCzas() < 0)
        eCzas->UstawCzas(0);
    const TDaneTerminu d = Pobierz();
    if (const QString blad = BladTerminu(d); !blad.isEmpty()) {
        Robocze::KomunikatOkna(0, 0, blad, QStringLiteral("Uwaga"));
        return;
    }
    // Refilling the box clears its text, so the text is passed back in for the later Pobierz. A
    // history file that can't be written gives a message but does not stop the entry from being
    // accepted.
    const auto dopisz = [](QComboBox *c, const QString &tekst, const char *plik) {
        QStringList l = tpElementy(c);
        DodajDoListyHistorii(l, tekst);
        tpUstawListe(c, l, tekst);
        if (!velmo::zapiszLinieCp1250(tpPlik(plik), l))
            Robocze::KomunikatOkna(0, 0,
                                   QStringLiteral("Nie udało się zapisać pliku ") + tpPlik(plik),
                                   QStringLiteral("Uwaga"));
    };
    dopisz(eSMSTel, d.Telefon, kPlikTelefonow);
    dopisz(eMail, d.Email, kPlikEmaili);
    dopisz(eAkcja, d.Opis, kPlikAkcji);
    m_wynik = true;
    accept();
}

// --- "Terminarz pojazdu" -------------------------------------------------------------------------

TOGrafikPojED::TOGrafikPojED(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("OGrafikPojED"));
    setWindowTitle(QStringLiteral("Terminarz pojazdu"));
    // Called when the services change. The reminder window may not exist at that moment, so the
    // pointer is tested on each call; the flag just asks it to reload.
    Logika.Uslugi.poZmianie = [] {
        if (OGrafikPojPowiad)
            OGrafikPojPowiad->Logika.DoPrzeladowania = true;
    };
    // Adding and changing both run the dialog through this replaceable function and rely only on
    // its true or false, so a substitute can fill the fields and answer without a modal loop.
    PokazDialog = [](TOGrafikPojDod &d) {
        d.exec();
        return d.Wynik();
    };

    m_pasek = new QWidget(this);
    auto *pasek = new QHBoxLayout(m_pasek);
    pasek->setContentsMargins(0, 0, 0, 0);
    pasek->setSpacing(6);
    m_etykietaPojazdu = new QLabel(QStringLiteral("Pojazd:"), m_pasek);
    ePojazd = new QLineEdit(m_pasek);
    ePojazd->setObjectName(QStringLiteral("ePojazd"));
    ePojazd->setReadOnly(true);
    ePojazd->setMinimumWidth(220);
    ePojazd->installEventFilter(this);
    m_wyborPojazdu = new QToolButton(m_pasek);
    m_wyborPojazdu->setText(QStringLiteral("..."));
    eOd = new TWprowadzDate(m_pasek);
    eOd->setObjectName(QStringLiteral("eOd"));
    eDo = new TWprowadzDate(m_pasek);
    eDo->setObjectName(QStringLiteral("eDo"));
    // The fields start from the period held by Logika; from then on okresZPol copies them the
    // other way.
    eOd->UstawDate(Logika.Od);
    eDo->UstawDate(Logika.Do);
    pasek->addWidget(m_etykietaPojazdu);
    pasek->addWidget(ePojazd);
    pasek->addWidget(m_wyborPojazdu);
    pasek->addSpacing(16);
    pasek->addWidget(new QLabel(QStringLiteral("Od:"), m_pasek));
    pasek->addWidget(eOd);
    pasek->addWidget(new QLabel(QStringLiteral("Do:"), m_pasek));
    pasek->addWidget(eDo);
    pasek->addStretch(1);
    // the image buttons of the report windows, as text buttons with their hints
    const auto obrazek
            = [this](const char *nazwa, const QString &tekst, const QString &podpowiedz) {
                  auto *b = new QToolButton(m_pasek);
                  b->setObjectName(QString::fromLatin1(nazwa));
                  b->setText(tekst);
                  b->setToolTip(podpowiedz);
                  b->setMinimumWidth(44);
                  return b;
              };
    m_pdf = obrazek("bPDF", QStringLiteral("PDF"), QStringLiteral("Eksport do PDF"));
    m_csv = obrazek("bCSV", QStringLiteral("CSV"), QStringLiteral("Eksport do Excel (CSV)"));
    m_druk = obrazek("bDruk", QStringLiteral("Drukuj"), QStringLiteral("Wydruk bezpośredni"));
    m_pomoc = obrazek("bPomoc", QStringLiteral("?"), QStringLiteral("Pomoc"));
    for (QToolButton *b : {m_pdf, m_csv, m_druk, m_pomoc})
        pasek->addWidget(b);

    m_siatka = new velmo::kody::TSiatkaKodow(this);
    // A view does not take ownership of its delegate, so the grid is given as the parent to delete
    // it.
    m_siatka->setItemDelegateForColumn(kKolumnaPowiadomienia,
                                       new TpKomorkaPowiadomienia(this, m_siatka));
    const auto przycisk = [this](const QString &t, const char *nazwa) {
        auto *b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nazwa));
        // These buttons are in no layout: their size is set here and their position in
        // resizeEvent.
        b->resize(76, 26);
        return b;
    };
    m_dodaj = przycisk(QStringLiteral("Dodaj"), "bDodaj");
    m_usun = przycisk(QStringLiteral("Usuń"), "bUsun");
    m_zmien = przycisk(QStringLiteral("Zmień"), "bZmien");
    m_zamknij = przycisk(QStringLiteral("Zamknij"), "bZamknij");
    m_eksport = przycisk(QStringLiteral("Eksport na serwer"), "bEksport");
    m_import = przycisk(QStringLiteral("Import z serwera"), "bImport");
    m_opcje = przycisk(QStringLiteral("Opcje"), "bOpcje");
    for (QPushButton *b : {m_eksport, m_import})
        b->resize(130, 26);

    connect(m_dodaj, &QPushButton::clicked, this, &TOGrafikPojED::bDodajClick);
    connect(m_zmien, &QPushButton::clicked, this, &TOGrafikPojED::bZmienClick);
    connect(m_usun, &QPushButton::clicked, this, &TOGrafikPojED::bUsunClick);
    connect(m_zamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(m_eksport, &QPushButton::clicked, this, &TOGrafikPojED::bEksportClick);
    connect(m_import, &QPushButton::clicked, this, &TOGrafikPojED::bImportClick);
    connect(m_opcje, &QPushButton::clicked, this, &TOGrafikPojED::bOpcjeClick);
    connect(m_pdf, &QToolButton::clicked, this, &TOGrafikPojED::bPDFClick);
    connect(m_csv, &QToolButton::clicked, this, &TOGrafikPojED::bCSVClick);
    connect(m_druk, &QToolButton::clicked, this, &TOGrafikPojED::bDrukClick);
    connect(m_pomoc, &QToolButton::clicked, this, &TOGrafikPojED::bPomocClick);
    connect(m_wyborPojazdu, &QToolButton::clicked, this, &TOGrafikPojED::PojazdClick);
    // The cell passed by the signal is not used, as bZmienClick asks the grid for its current row.
    connect(m_siatka, &velmo::kody::TSiatkaKodow::wierszDwuklik, this,
            [this](int, int) { bZmienClick(); });
    for (TWprowadzDate *e : {eOd, eDo})
        connect(e, &TWprowadzDate::OnExit, this, [this] {
            // okresZPol overwrites both limits, so the old ones are kept for comparison; leaving a
            // field without changing it does not reload the list.
            const TDateTime od = Logika.Od, do_ = Logika.Do;
            okresZPol();
            if (od != Logika.Od || do_ != Logika.Do)
                WypelnijListe();
        });
    resize(900, 520);
    // This first fill gives the grid its header and at least one row before a vehicle has been
    // chosen.
    WypelnijListe();
}

TOGrafikPojED::~TOGrafikPojED()
{
    if (OGrafikPojED == this)
        OGrafikPojED = nullptr;
}

// Brings the period from the fields into Logika. A result that is not positive becomes 0, so a
// negative value never gets into Od or Do.
void TOGrafikPojED::okresZPol()
{
    const TDateTime od = eOd->PobierzDate(), do_ = eDo->PobierzDate();
    Logika.Od = od > 0 ? od : 0;
    Logika.Do = do_ > 0 ? do_ : 0;
}

// Supplies the text and colours of one cell. With three entries, row 0 is the header, row 3 shows
// lista[2] and row 4 is blank.
void TOGrafikPojED::Druk_PodajText_Ekran(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    k.Rozmiar = 10;
    if (wiersz == 0) {
        k.Tekst = NaglowekKolumny(kolumna);
        k.Tlo = velmo::kody::kTloNaglowka;
        k.Kolor = velmo::kKolorBialy;
        return;
    }
    // A negative row turns into a huge unsigned index and so ends in the blank case instead of
    // reading outside the list.
    const std::size_t i = std::size_t(wiersz - 1);
    const auto &lista = Logika.Lista();
    k.Kolor = velmo::kKolorCzarny;
    if (i >= lista.size()) {
        k.Tlo = velmo::kody::kTloWiersza;
        k.Tekst.clear();
        return;
    }
    k.Tekst = TekstKolumny(*lista[i], kolumna);
    k.Tlo = KolorWiersza(*lista[i]);
}

// Redraws from the list Logika already holds, without loading it. Handlers whose Logika call has
// changed the list use this in place of WypelnijListe.
void TOGrafikPojED::odswiezSiatke()
{
    // the grid keeps at least one data row under its header
    m_siatka->Model()->Ustaw(
            kKolumny, std::max<int>(1, int(Logika.Lista().size())),
            [this](int k, int w, TKomorkaDruku &c) { Druk_PodajText_Ekran(k, w, c); });
    m_siatka->DopasujKolumny(kKolumny - 1);
}

void TOGrafikPojED::WypelnijListe()
{
    Logika.WypelnijListe();
    odswiezSiatke();
}

void TOGrafikPojED::Przeladuj()
{
    Logika.Przeladuj();
    odswiezSiatke();
}

// An id of 0 or less means no vehicle: the id and SN become 0 and the name empty. All three are
// set before the list is filled. Without the cache SN stays 0 even for a valid id, and bDodajClick
// then refuses to add.
void TOGrafikPojED::UstawPojazd(std::int32_t id)
{
    Logika.IdPojazdu = id > 0 ? id : 0;
    Logika.SN = id > 0 && OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    Logika.NazwaPojazdu = id > 0 && OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
    ePojazd->setText(Logika.NazwaPojazdu);
    WypelnijListe();
}

// WybierzPojazd, when set, takes the place of the selection dialog. A result of 0, also when
// neither is available, clears the current vehicle rather than keeping it.
void TOGrafikPojED::PojazdClick()
{
    std::int32_t id = 0;
    if (WybierzPojazd)
        id = WybierzPojazd();
    else if (OWyborPojazdow2)
        id = velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
    UstawPojazd(id > 0 ? id : 0);
}

void TOGrafikPojED::bDodajClick()
{
    // refused before the dialog: an entry without a vehicle would be dropped by the next load
    if (Logika.SN == 0) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Proszę wybrać pojazd"),
                               QStringLiteral("Uwaga"));
        return;
    }
    // The dialog lives on the stack until the method returns, so Pobierz can still read its
    // widgets after it has closed.
    TOGrafikPojDod dialog(this);
    if (!PokazDialog(dialog))
        return;
    if (Logika.Dodaj(dialog.Pobierz()))
        odswiezSiatke();
}

void TOGrafikPojED::bZmienClick()
{
    // Grid rows count from 1 with the header at 0, so row 3 edits list index 2. With an empty list
    // the one blank row is number 1, which is above the size of 0 and is turned away.
    const int wiersz = m_siatka->BiezacyWiersz();
    if (wiersz < 1 || wiersz > int(Logika.Lista().size()))
        return;
    TOGrafikPojDod dialog(this);
    dialog.Ustaw(DaneZRekordu(*Logika.Lista()[std::size_t(wiersz - 1)]));
    if (!PokazDialog(dialog))
        return;
    if (Logika.Zmien(wiersz - 1, dialog.Pobierz()))
        odswiezSiatke();
}

void TOGrafikPojED::bUsunClick()
{
    const int wiersz = m_siatka->BiezacyWiersz();
    // The question comes last in the condition, so the user is asked to confirm only when a real
    // entry is selected.
    if (wiersz < 1 || wiersz > int(Logika.Lista().size()) || !Robocze::Potwierdz())
        return;
    if (Logika.Usun(wiersz - 1))
        odswiezSiatke();
}

void TOGrafikPojED::bEksportClick()
{
    // Only a result of 200 refreshes the grid; after another result the display stays as it was.
    if (Logika.Eksport() == 200)
        odswiezSiatke();
}

void TOGrafikPojED::bImportClick()
{
    // Brings Logika's period in line with the fields before the import starts, without the reload
    // that leaving a changed field causes.
    okresZPol();
    if (Logika.Import() == 200)
        odswiezSiatke();
}

void TOGrafikPojED::bOpcjeClick()
{
    TOExpImpXML_Opcje d(this);
    d.exec();
}

QStringList TOGrafikPojED::tytuly() const
{
    // Only the label goes through TekstUI; the vehicle's name is appended unchanged.
    return {QStringLiteral("Terminarz pojazdu"),
            Robocze::TekstUI(QStringLiteral("Pojazd: ")) + Logika.NazwaPojazdu};
}

void TOGrafikPojED::bPDFClick()
{
    TODrukPDF pdf;
    pdf.LiczbaKolumn = kKolumny;
    // This is the number of the last row, with the header as row 0: five entries give 5 here,
    // while bDrukClick passes 6 because it counts the header as well.
    pdf.OstatniWiersz = int(Logika.Lista().size());
    pdf.Komorka = [this](int k, int w, TKomorkaDruku &c) {
        Druk_PodajText_Ekran(k, w, c);
    };
    // The wait cursor covers the whole export and has to be set back afterwards, whatever the
    // export returned.
    Robocze::KursorCzekaj();
    pdf.Eksportuj(tytuly(), false);
    Robocze::KursorDomyslny();
}

void TOGrafikPojED::bCSVClick()
{
    TODrukPDF pdf;
    pdf.LiczbaKolumn = kKolumny;
    pdf.OstatniWiersz = int(Logika.Lista().size());
    // The cells carry the text from TekstKolumny; what the grid's delegate paints by itself does
    // not pass through here.
    pdf.Komorka = [this](int k, int w, TKomorkaDruku &c) {
        Druk_PodajText_Ekran(k, w, c);
    };
    pdf.EksportujCSVDoPliku();
}

void TOGrafikPojED::bDrukClick()
{
    if (!ODrukowanieTekstowe)
        return;
    TODrukowanieTekstowe &druk = *ODrukowanieTekstowe;
    druk.WypelnijZKomorek(
            int(Logika.Lista().size()) + 1, kKolumny,
            [this](int k, int w, TKomorkaDruku &c) { Druk_PodajText_Ekran(k, w, c); });
    // The title and the period are set only after Rozpocznij returns true, so a print that does
    // not start leaves them unchanged in the shared printing object.
    if (!druk.Rozpocznij(false))
        return;
    druk.Tytul = QStringLiteral("Terminarz pojazdu: ") + Logika.NazwaPojazdu;
    druk.OkresOd = QString::fromLatin1(Robocze::DataTekst(Logika.Od));
    druk.OkresDo = QString::fromLatin1(Robocze::DataTekst(Logika.Do));
    druk.Drukuj();
}

void TOGrafikPojED::bPomocClick()
{
    if (OOGlowneVL)
        OOGlowneVL->PokazDokument(QStringLiteral("doc/Tutorial16.pdf"));
}

// Places the children by hand. At 900 by 520 the grid is 804 wide and 423 high from (8, 42),
// ending at 812 and 465; the side buttons start at x 823 and the bottom row at y 474. The lower
// limits keep the sizes positive in a very small window.
void TOGrafikPojED::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize s = size();
    m_pasek->setGeometry(8, 6, std::max(200, s.width() - 16), 30);
    const int gora = 42;
    m_siatka->setGeometry(8, gora, std::max(100, s.width() - 88 - 8),
                          std::max(80, s.height() - 63 - gora + 8));
    const int x = s.width() - 79 + 2;
    m_dodaj->move(x, gora);
    m_usun->move(x, gora + 34);
    m_zmien->move(x, gora + 68);
    const int dol = s.height() - 24 - 22;
    m_zamknij->move(x, dol);
    m_eksport->move(8, dol);
    m_import->move(8 + 138, dol);
    m_opcje->move(8 + 276, dol);
    // The columns are fitted last, once the grid has its new width.
    m_siatka->DopasujKolumny(kKolumny - 1);
}

bool TOGrafikPojED::eventFilter(QObject *watched, QEvent *event)
{
    // a click into the vehicle's field opens the choice, as the button beside it does
    if (watched == ePojazd && event->type() == QEvent::MouseButtonRelease) {
        PojazdClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TOGrafikPojED::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A restore by the window system ends here, so it neither moves the window nor registers it
    // again.
    if (event->spontaneous())
        return;
    velmo::placeUnderMainWindow(this);
    if (IdPojazduDoPokazania > 0) {
        const std::int32_t id = IdPojazduDoPokazania;
        // The request is used once: it is cleared before the vehicle is set, so a later ordinary
        // show keeps the vehicle then chosen.
        IdPojazduDoPokazania = 0;
        UstawPojazd(id);
    }
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
}

void TOGrafikPojED::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising arrives as a spontaneous event and keeps the bar button; hiding or closing by the
    // program or the user removes it, to match showEvent.
    if (!event->spontaneous())
        velmo::unregisterFromWindowBar(this);
}

namespace velmo {

void registerServiceScheduleWindow()
{
    // Returns the existing window when there is one, so its vehicle and period last between
    // openings; the owner matters only for the first call.
    registerCommandWindow(QStringLiteral("TOGrafikPojED"), [](QWidget *owner) -> QWidget * {
        if (!OGrafikPojED)
            OGrafikPojED = new TOGrafikPojED(owner);
        return OGrafikPojED;
    });
}

// Opens the schedule for a given vehicle, or does nothing when function 61 is not active or the
// window can't be obtained.
void otworzTerminarzPojazdu(std::int32_t idPojazdu)
{
    if (!CzyFunkcjaAktywna(61))
        return;
    QWidget *w = createCommandWindow(QStringLiteral("TOGrafikPojED"), OOGlowneVL);
    auto *okno = qobject_cast<TOGrafikPojED *>(w);
    if (!okno)
        return;
    // closed first, so that showing it again takes the vehicle
    okno->close();
    // It has to be set before show, because showEvent reads it. An id of 0 or less is ignored
    // there, and the window comes up with its previous vehicle.
    okno->IdPojazduDoPokazania = idPojazdu;
    okno->show();
    okno->raise();
}

} // namespace velmo
