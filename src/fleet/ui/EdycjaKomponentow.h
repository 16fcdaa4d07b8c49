#pragma once

#include "fleet/KomponentyLogika.h"
#include "tables/OtwarteEdytory.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TOKomponenty_Podglad;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Edycja komponentów": the components on the editor's own table, their identification, type,
// categories, bound vehicle and input, added, deleted and exchanged with the fleet server.
class TOEdycjaKomponentow : public QWidget
{
    Q_OBJECT
public:
    explicit TOEdycjaKomponentow(QWidget *owner = nullptr, const QString &folder = QString());
    ~TOEdycjaKomponentow() override;

    static constexpr int kRodzajOkna = 48;

    TEdycjaKomponentowLogika Logika;

    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *Model = nullptr;
    QComboBox *cbRodzaj = nullptr;
    QLineEdit *eKod = nullptr;
    QCheckBox *cbHex = nullptr;
    QComboBox *cbTyp = nullptr;
    std::array<QComboBox *, 4> cbKategorie{};
    QLineEdit *eCentralka = nullptr;
    QLineEdit *eWejscie = nullptr;
    QPushButton *bDodaj = nullptr, *bUsun = nullptr, *bEksport = nullptr, *bImport = nullptr,
                *bZastosuj = nullptr, *bZamknij = nullptr;
    QCheckBox *cbUsunZSerwera = nullptr;

    // --- dialogs (the shared ones by default; tests replace them) ---
    // "Wprowadź nazwę komponentu": the typed text, nothing when cancelled.
    std::function<std::optional<QString>()> podajNazwe;
    // The shared picker, one vehicle: its serial, nothing when none was chosen.
    std::function<std::optional<std::int32_t>()> wybierzPojazd;
    // "Wybierz nazwę wejścia" over the offered texts: the chosen one.
    std::function<std::optional<QString>(const QStringList &)> wybierzWejscie;
    // The preview to merge after "Zastosuj" (the program's open one by default).
    std::function<TOKomponenty_Podglad *()> podglad;

    // `OdswiezZBazy`: the table reloaded from its file and the list rebuilt.
    void OdswiezZBazy();
    void ZbudujListe();
    void WybierzWiersz(int wiersz);
    int BiezacyWiersz() const;
    void SortujKolumne(int kolumna);

    void DodajClick();
    void UsunClick();
    void ZastosujClick();
    void EksportujClick();
    void ImportujClick();
    void CentralkaClick();
    void WejscieClick();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void polaDoLogiki();
    void polaZLogiki();
    void odswiezSiatke();
    void zaznacz(int wiersz);
    void zapelnijKategorie();

    bool m_ladowanie = false;
    bool m_zajety = false; // a server call runs: a second start is refused
    std::unique_ptr<velmo::ZnacznikOtwartegoEdytora> m_znacznik;
};

void registerComponentsEditorWindow();
