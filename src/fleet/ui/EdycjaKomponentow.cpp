/*
 * Builds the component editor window and ties its widgets to `Logika`, which holds the list, the
 * current record and the field values. Edits go from the widgets into Logika.Pola through
 * polaDoLogiki and come back through polaZLogiki, with a grid redraw where rows may have changed.
 * A handler that commits edits collects the widgets first, because the logic works on Pola and not
 * on the widgets. m_ladowanie marks filling done by the code itself, and m_zajety keeps export and
 * import from overlapping. Rows are counted from 1, with 0 for the header or for no row.
 */
#include "fleet/ui/EdycjaKomponentow.h"

#include "core/RoboczeKomunikaty.h"
#include "core/TColor.h"
#include "events/CacheDanychB.h"
#include "fleet/ui/Komponenty_Podglad.h"
#include "platform/UiServices.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ObslAutoImport.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborPojazdow2.h"
#include "shell/ui/WyborZListy.h"
#include "tables/OgolnaBazaXML.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using velmo::kolorRGB;

namespace {

// The position of a text is the column number that the grid callback in odswiezSiatke asks for, so
// the order here has to match the columns of Logika.TekstKomorki.
const QStringList &edKompNaglowki()
{
    static const QStringList k{QStringLiteral("Nazwa"),         QStringLiteral("Kod"),
                               QStringLiteral("Typ"),           QStringLiteral("Kategoria1"),
                               QStringLiteral("Kategoria2"),    QStringLiteral("Kategoria3"),
                               QStringLiteral("Kategoria4"),    QStringLiteral("Centralka"),
                               QStringLiteral("Synchronizacja")};
    return k;
}

// The window that the command factory hands out. The factory and showEvent set it and the
// destructor clears it, so the factory builds a new window once the old one is gone.
TOEdycjaKomponentow *gEdKompOkno = nullptr;

} // namespace

// The callbacks and dialogs are set before Logika.Wczytaj() runs, so a message or a progress step
// raised while loading already has somewhere to go. The grid is not filled here; showEvent does
// that through ZbudujListe.
TOEdycjaKomponentow::TOEdycjaKomponentow(QWidget *owner, const QString &folder)
    : QWidget(owner, Qt::Window)
    , Logika(folder)
{
    setObjectName(QStringLiteral("TOEdycjaKomponentow"));
    setWindowTitle(QStringLiteral("Edycja komponentów"));
    // The position is read when the message appears, not when the handler is set, so it follows a
    // window that has been moved.
    Logika.Komunikat = [this](const QString &text, const QString &caption) {
        Robocze::KomunikatOkna(x(), y(), text, caption);
    };
    Logika.PokazPostep = [](int kroki) {
        velmo::ui().progressShow(QStringLiteral("Trwa synchronizacja..."), kroki);
    };
    Logika.KrokPostepu = [] {
        velmo::ui().progressStep(1);
    };
    Logika.UkryjPostep = [] {
        velmo::ui().progressHide();
    };
    // the shared table reloaded (the logic's own step), then an open preview merged
    Logika.PoZastosowaniu = [this, wspolna = Logika.PoZastosowaniu] {
        // `wspolna` is a copy of the handler the logic came with, captured before the assignment
        // replaces it. Calling the member here instead would enter this same lambda again without
        // end.
        if (wspolna)
            wspolna();
        // The preview is asked for at each call instead of being kept, so a preview opened or
        // closed since then is handled; null means there is none to merge.
        if (TOKomponenty_Podglad *p = podglad ? podglad() : nullptr)
            p->OdswiezZBazy();
    };
    podglad = [] {
        return komponentyPodglad();
    };
    podajNazwe = [this] {
        return TOWprowadzTekst::Zapytaj(this, QStringLiteral("Wprowadź nazwę komponentu"),
                                        QString(), 40);
    };
    wybierzPojazd = []() -> std::optional<std::int32_t> {
        if (!OWyborPojazdow2)
            return std::nullopt;
        // The helper gets the picker's data and a function that runs the dialog. An id of 0 or
        // less counts as no choice.
        const std::int32_t id
                = velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
        // Without the cache the id cannot be turned into a serial number, so the answer is the
        // same as for a cancelled picker.
        if (id <= 0 || !OCacheDanychB)
            return std::nullopt;
        return OCacheDanychB->SNPojazdu(id);
    };
    wybierzWejscie = [this](const QStringList &lista) -> std::optional<QString> {
        TOWyborZListy d(this);
        d.setWindowTitle(QStringLiteral("Wybierz nazwę wejścia"));
        d.ListBox1->addItems(lista);
        // "OK" with nothing selected counts as cancel, because currentItem() is null then and has
        // no text to read.
        if (d.exec() != QDialog::Accepted || !d.ListBox1->currentItem())
            return std::nullopt;
        return d.ListBox1->currentItem()->text();
    };

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    Ekran = new velmo::ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Model = new velmo::grid::TModelFunkcjiKomorek(Ekran);
    Model->UstawKursyweSortowania(true);
    Ekran->setModel(Model);
    Ekran->setHeaderGradient(kolorRGB(199, 0, 66), kolorRGB(242, 0, 71));
    Ekran->setSelectionShade(90);
    Ekran->setFooterEnabled(false);
    QTableView *t = Ekran->table();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setDefaultSectionSize(20);
    lay->addWidget(Ekran, 1);

    auto *grupa = new QGroupBox(this);
    auto *g = new QGridLayout(grupa);
    cbRodzaj = new QComboBox(grupa);
    cbRodzaj->addItems({QStringLiteral("Identyfikacja (Dallas)"), QStringLiteral("Id naczepy"),
                        QStringLiteral("RFID (1,2,3)")});
    eKod = new QLineEdit(grupa);
    cbHex = new QCheckBox(QStringLiteral("HEX"), grupa);
    cbTyp = new QComboBox(grupa);
    cbTyp->addItems({QStringLiteral("Naczepa"), QStringLiteral("Komponent rolniczy")});
    eCentralka = new QLineEdit(grupa);
    eCentralka->setReadOnly(true);
    // A QLineEdit has no clicked signal, so the event filter turns a mouse release on this field
    // and on eWejscie into CentralkaClick and WejscieClick.
    eCentralka->installEventFilter(this);
    eWejscie = new QLineEdit(grupa);
    eWejscie->setReadOnly(true);
    eWejscie->setMaxLength(TOBXML_Komponenty::kWN1);
    eWejscie->installEventFilter(this);
    g->addWidget(new QLabel(QStringLiteral("Rodzaj identyfikacji"), grupa), 0, 0);
    g->addWidget(cbRodzaj, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Kod:"), grupa), 1, 0);
    auto *kod = new QHBoxLayout;
    kod->addWidget(eKod, 1);
    kod->addWidget(cbHex);
    g->addLayout(kod, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Typ komponentu:"), grupa), 2, 0);
    g->addWidget(cbTyp, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Centralka:"), grupa), 3, 0);
    g->addWidget(eCentralka, 3, 1);
    for (int k = 0; k < 4; ++k) {
        auto *cb = new QComboBox(grupa);
        cb->setEditable(true);
        cb->lineEdit()->setMaxLength(TOBXML_Komponenty::kKategoria);
        cbKategorie[size_t(k)] = cb;
        g->addWidget(new QLabel(QStringLiteral("Kategoria1:"), grupa), k, 2);
        g->addWidget(cb, k, 3);
        // activated comes only from the user's choice, so setCurrentText in the filling methods
        // does not lead back here. Choosing the row that is already current is the way to commit
        // the fields, since WybierzWiersz stores them before it moves.
        connect(cb, &QComboBox::activated, this, [this] { WybierzWiersz(BiezacyWiersz()); });
        connect(cb->lineEdit(), &QLineEdit::editingFinished, this,
                [this] { WybierzWiersz(BiezacyWiersz()); });
    }
    g->addWidget(new QLabel(QStringLiteral("Aktywny tylko gdy włączone:"), grupa), 4, 0);
    g->addWidget(eWejscie, 4, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    lay->addWidget(grupa);

    bDodaj = new QPushButton(QStringLiteral("Dodaj"), this);
    bUsun = new QPushButton(QStringLiteral("Usuń"), this);
    cbUsunZSerwera = new QCheckBox(QStringLiteral("Usuń także z serwera"), this);
    cbUsunZSerwera->setChecked(true);
    bEksport = new QPushButton(QStringLiteral("Eksportuj na serwer"), this);
    bImport = new QPushButton(QStringLiteral("Importuj z serwera"), this);
    bZastosuj = new QPushButton(QStringLiteral("Zastosuj"), this);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(bDodaj);
    przyciski->addWidget(bUsun);
    przyciski->addWidget(cbUsunZSerwera);
    przyciski->addSpacing(16);
    przyciski->addWidget(bEksport);
    przyciski->addWidget(bImport);
    przyciski->addStretch(1);
    przyciski->addWidget(bZastosuj);
    przyciski->addWidget(bZamknij);
    lay->addLayout(przyciski);

    connect(bDodaj, &QPushButton::clicked, this, &TOEdycjaKomponentow::DodajClick);
    connect(bUsun, &QPushButton::clicked, this, &TOEdycjaKomponentow::UsunClick);
    connect(bEksport, &QPushButton::clicked, this, &TOEdycjaKomponentow::EksportujClick);
    connect(bImport, &QPushButton::clicked, this, &TOEdycjaKomponentow::ImportujClick);
    connect(bZastosuj, &QPushButton::clicked, this, &TOEdycjaKomponentow::ZastosujClick);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(cbRodzaj, &QComboBox::activated, this, [this] { WybierzWiersz(BiezacyWiersz()); });
    connect(cbTyp, &QComboBox::activated, this, [this] { WybierzWiersz(BiezacyWiersz()); });
    connect(eKod, &QLineEdit::editingFinished, this, [this] { WybierzWiersz(BiezacyWiersz()); });
    connect(cbHex, &QCheckBox::toggled, this, [this](bool on) {
        // toggled, unlike activated, is also emitted for the setChecked call in polaZLogiki.
        // Without this test, filling the fields would commit them halfway through.
        if (m_ladowanie)
            return;
        // The fields are committed while the previous HEX setting still applies. Only then is the
        // setting switched and the code read back for display.
        polaDoLogiki();
        Logika.Zatwierdz();
        Logika.UstawHex(on);
        polaZLogiki();
        odswiezSiatke();
    });
    connect(Ekran->header(), &QHeaderView::sectionDoubleClicked, this,
            &TOEdycjaKomponentow::SortujKolumne);
    connect(t, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // The click arrives in the proxy's coordinates and is mapped to the model's. Adding 1
        // gives the logic's row: model row 0 is the first record, row 1.
        const int w = Ekran->proxy()->mapToSource(i).row() + 1;
        if (Logika.RekordWiersza(w) != Logika.Biezacy)
            WybierzWiersz(w);
    });

    // the background import's reload reaches the window on the GUI thread
    if (OObslAutoImport)
        connect(OObslAutoImport, &TOObslAutoImport::komponentyZmienione, this,
                &TOEdycjaKomponentow::OdswiezZBazy, Qt::QueuedConnection);
    Logika.Wczytaj();
    resize(900, 560);
}

TOEdycjaKomponentow::~TOEdycjaKomponentow()
{
    // Only the window that is registered clears the pointer, so destroying another instance leaves
    // the registered one reachable.
    if (gEdKompOkno == this)
        gEdKompOkno = nullptr;
}

// Copies the widgets into Logika.Pola without committing them to the record. eCentralka is left
// out, because its value is changed through Logika.UstawCentralke and not by typing.
void TOEdycjaKomponentow::polaDoLogiki()
{
    // Without a current record polaZLogiki sets both combos to -1, and copying them would carry
    // that index into Pola.
    if (!Logika.Biezacy)
        return;
    auto &p = Logika.Pola;
    p.Rodzaj = cbRodzaj->currentIndex();
    p.Typ = cbTyp->currentIndex();
    p.Kod = eKod->text();
    for (size_t k = 0; k < 4; ++k)
        p.Kategorie[k] = cbKategorie[k]->currentText();
    p.Wejscie = eWejscie->text();
}

void TOEdycjaKomponentow::polaZLogiki()
{
    // While the flag is set, the cbHex handler and WybierzWiersz return at once, so signals raised
    // by the lines below cannot commit fields that are only partly filled.
    m_ladowanie = true;
    const auto &p = Logika.Pola;
    // Index -1 shows an empty combo when no record is current. The categories, the unit and the
    // input below are taken from Pola in both cases.
    cbRodzaj->setCurrentIndex(Logika.Biezacy ? p.Rodzaj : -1);
    cbTyp->setCurrentIndex(Logika.Biezacy ? p.Typ : -1);
    eKod->setText(Logika.Biezacy ? p.Kod : QString());
    for (size_t k = 0; k < 4; ++k)
        cbKategorie[k]->setCurrentText(p.Kategorie[k]);
    eCentralka->setText(p.Centralka);
    eWejscie->setText(p.Wejscie);
    cbHex->setChecked(Logika.Hex);
    bZastosuj->setEnabled(Logika.ZastosujAktywne);
    // The flag is cleared and not restored to its earlier value, so one guarded filling must not
    // be nested in another: the inner one would lift the guard for the outer.
    m_ladowanie = false;
}

void TOEdycjaKomponentow::odswiezSiatke()
{
    Model->UstawKolumneSortowania(Logika.KolumnaSortowania);
    // The row count leaves out the header. With three records the callback sees row 0 for the
    // header and rows 1 to 3 for the records.
    Model->Ustaw(TEdycjaKomponentowLogika::LiczbaKolumn, int(Logika.Lista.size()),
                 [this](int kolumna, int wiersz, TKomorkaDruku &k) {
                     if (wiersz == 0) {
                         k.Tekst = edKompNaglowki().value(kolumna);
                         return;
                     }
                     const TRekKomponenty *r = Logika.RekordWiersza(wiersz);
                     if (!r)
                         return;
                     k.Tekst = Logika.TekstKomorki(*r, kolumna);
                     k.Rozmiar = 10;
                     k.Tlo = TOOgolnaBazaXML::KolorStanu(*r);
                     k.Kolor = velmo::kKolorCzarny;
                 });
    Ekran->fitColumns();
    // Repeated here although polaZLogiki does it too, because ZastosujClick and EksportujClick
    // redraw the grid without refilling the fields.
    bZastosuj->setEnabled(Logika.ZastosujAktywne);
}

void TOEdycjaKomponentow::zaznacz(int wiersz)
{
    QTableView *t = Ekran->table();
    // Row 0 or a row past the end clears the selection, so callers can pass the result of a search
    // or an empty list without testing it.
    if (wiersz < 1 || wiersz > int(Logika.Lista.size())) {
        t->clearSelection();
        return;
    }
    // Logic row 1 is model row 0, and the proxy may show it elsewhere, so the index is mapped
    // before it is selected. Selecting from code does not emit clicked, so WybierzWiersz is not
    // called again.
    const QModelIndex i = Ekran->proxy()->mapFromSource(Model->index(wiersz - 1, 0));
    t->setCurrentIndex(i);
    t->selectRow(i.row());
}

// Looked up from the record at each call instead of being stored, so it stays right after sorting,
// adding or deleting.
int TOEdycjaKomponentow::BiezacyWiersz() const
{
    return Logika.WierszRekordu(Logika.Biezacy);
}

void TOEdycjaKomponentow::zapelnijKategorie()
{
    m_ladowanie = true;
    for (int k = 0; k < 4; ++k) {
        QComboBox *cb = cbKategorie[size_t(k)];
        // clear() on an editable combo also empties its edit field. The text is kept and put back,
        // which also preserves a category that is not among the offered items.
        const QString text = cb->currentText();
        cb->clear();
        cb->addItems(Logika.ElementyKategorii(k));
        cb->setCurrentText(text);
    }
    m_ladowanie = false;
}

// Rebuilds the list from the loaded table, then the grid, the category choices and last the
// fields. Nothing here collects the widgets, so text that was not committed is overwritten.
void TOEdycjaKomponentow::ZbudujListe()
{
    Logika.ZbudujListe();
    odswiezSiatke();
    zapelnijKategorie();
    Logika.WypelnijPola();
    polaZLogiki();
}

void TOEdycjaKomponentow::OdswiezZBazy()
{
    Logika.Wczytaj();
    ZbudujListe();
}

// Commits the fields into the record being left and then makes the given row current. The order
// matters, because Zatwierdz applies to the current record and the edits belong to the old one.
// Called with BiezacyWiersz() it is simply a commit, which is how the field signals use it.
void TOEdycjaKomponentow::WybierzWiersz(int wiersz)
{
    // Also covers signals that arrive when no record is current or the row does not exist; nothing
    // is committed then.
    if (m_ladowanie || !Logika.RekordWiersza(wiersz))
        return;
    polaDoLogiki();
    const bool zmiana = Logika.Zatwierdz();
    Logika.WybierzWiersz(wiersz);
    if (zmiana)
        odswiezSiatke();
    polaZLogiki();
    zaznacz(wiersz);
}

void TOEdycjaKomponentow::SortujKolumne(int kolumna)
{
    polaDoLogiki();
    // The logic returns the row to mark after sorting, since the same record may now stand
    // elsewhere.
    const int wiersz = Logika.SortujWgKolumny(kolumna);
    odswiezSiatke();
    // When no record is current and the sort answers row 1, the first record is made current, so
    // the fields filled below agree with the marked row.
    if (!Logika.Biezacy && wiersz == 1 && !Logika.Lista.empty())
        Logika.WybierzWiersz(1);
    polaZLogiki();
    zaznacz(wiersz);
}

void TOEdycjaKomponentow::DodajClick()
{
    if (!podajNazwe)
        return;
    const std::optional<QString> nazwa = podajNazwe();
    // Only a cancelled dialog stops here. An empty name is passed on, and Dodaj decides whether to
    // accept it.
    if (!nazwa)
        return;
    // Collected before Dodaj, because after it Logika.Biezacy is the new record and the widgets
    // still show the previous one.
    polaDoLogiki();
    if (!Logika.Dodaj(*nazwa))
        return;
    const TRekKomponenty *nowy = Logika.Biezacy;
    odswiezSiatke();
    zapelnijKategorie();
    polaZLogiki();
    // The row is looked up by record, since sorting decides where the new component lands.
    zaznacz(Logika.WierszRekordu(nowy));
}

void TOEdycjaKomponentow::UsunClick()
{
    polaDoLogiki();
    // The edits are committed before the question, so they stay even when the user answers no.
    Logika.Zatwierdz();
    if (!Robocze::Potwierdz())
        return;
    const QModelIndex cur = Ekran->table()->currentIndex();
    // The row comes from the table's own current index, converted to the logic's numbering; 0
    // means nothing is marked.
    const int wiersz = cur.isValid() ? Ekran->proxy()->mapToSource(cur).row() + 1 : 0;
    if (!Logika.Usun(wiersz, cbUsunZSerwera->isChecked()))
        return;
    odswiezSiatke();
    zapelnijKategorie();
    // The record that moved up into the freed row is chosen next, or the last one. Deleting row 5
    // of 5 gives min(5, 4) = 4; deleting the only row gives 0, which clears the selection.
    const int w = std::min(wiersz, int(Logika.Lista.size()));
    if (w >= 1)
        Logika.WybierzWiersz(w);
    else
        Logika.WypelnijPola();
    polaZLogiki();
    zaznacz(w);
}

void TOEdycjaKomponentow::ZastosujClick()
{
    polaDoLogiki();
    Logika.Zastosuj();
    odswiezSiatke();
}

void TOEdycjaKomponentow::EksportujClick()
{
    // The busy test comes before the question, so a refused start asks nothing. The flag is shared
    // with ImportujClick, which is why disabling only this button is enough.
    if (m_zajety || !Robocze::Potwierdz())
        return;
    m_zajety = true;
    polaDoLogiki();
    bEksport->setEnabled(false);
    Logika.Eksportuj();
    bEksport->setEnabled(true);
    odswiezSiatke();
    m_zajety = false;
}

void TOEdycjaKomponentow::ImportujClick()
{
    if (m_zajety || !Robocze::Potwierdz())
        return;
    m_zajety = true;
    bImport->setEnabled(false);
    const int status = Logika.Importuj();
    bImport->setEnabled(true);
    // Any status other than 200, the HTTP code for success, leaves the grid and the fields as they
    // were.
    if (status == 200) {
        odswiezSiatke();
        zapelnijKategorie();
        polaZLogiki();
        zaznacz(1);
    }
    m_zajety = false;
}

void TOEdycjaKomponentow::CentralkaClick()
{
    if (!Logika.Biezacy || !wybierzPojazd)
        return;
    // polaZLogiki at the end rewrites all the fields, so edits not collected here would be lost.
    polaDoLogiki();
    const std::optional<std::int32_t> sn = wybierzPojazd();
    // The question appears only when nothing was picked. A picked vehicle gives its serial and
    // false, cancel with yes gives no serial and true, and cancel with no gives neither.
    const bool usun
            = !sn && Robocze::Potwierdz(QStringLiteral("Czy usunąć poprzednio wybraną centralkę?"));
    Logika.UstawCentralke(sn, usun);
    odswiezSiatke();
    polaZLogiki();
}

void TOEdycjaKomponentow::WejscieClick()
{
    if (!Logika.Biezacy || !wybierzWejscie)
        return;
    // Without the cache the list is offered empty, so no input can be chosen.
    QStringList lista;
    if (OCacheDanychB)
        OCacheDanychB->ListaOpisowAlarmow(lista);
    // The text goes only into the widget, cut to the length set on the field. It reaches the logic
    // with the next polaDoLogiki.
    if (const std::optional<QString> w = wybierzWejscie(lista))
        eWejscie->setText(w->left(TOBXML_Komponenty::kWN1));
}

bool TOEdycjaKomponentow::eventFilter(QObject *watched, QEvent *event)
{
    // A release of any mouse button counts. The event is still passed to the base class
    // afterwards, so the field keeps its usual behaviour.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == eCentralka)
            CentralkaClick();
        else if (watched == eWejscie)
            WejscieClick();
    }
    return QWidget::eventFilter(watched, event);
}

void TOEdycjaKomponentow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window. It must not rebuild the list and move the user back to the first row.
    if (event->spontaneous())
        return;
    gEdKompOkno = this;
    // the background import leaves the components table alone while the editor is shown
    m_znacznik = std::make_unique<velmo::ZnacznikOtwartegoEdytora>(
            velmo::otwarteEdytory().OtwartaEdycjaKomponentow);
    ZbudujListe();
    // The logic's method is called directly, because the window's own WybierzWiersz would first
    // commit what the widgets hold.
    if (!Logika.Lista.empty()) {
        Logika.WybierzWiersz(1);
        polaZLogiki();
        zaznacz(1);
    }
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
}

void TOEdycjaKomponentow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising also sends a spontaneous hide. The marker has to survive it, because the editor
    // is still open.
    if (event->spontaneous())
        return;
    m_znacznik.reset();
    velmo::unregisterFromWindowBar(this);
}

void registerComponentsEditorWindow()
{
    velmo::registerCommandWindow(QStringLiteral("TOEdycjaKomponentow"),
                                 [](QWidget *owner) -> QWidget * {
                                     // The window is created once and handed out again afterwards,
                                     // so the owner given on later calls has no effect while it
                                     // exists.
                                     if (!gEdKompOkno)
                                         gEdKompOkno = new TOEdycjaKomponentow(owner);
                                     return gEdKompOkno;
                                 });
}
