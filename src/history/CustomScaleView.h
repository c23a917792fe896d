#pragma once

#include "store/CustomScale.h"
#include "theme/GlassBackground.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The custom scale's small dark card: "1 pt =" a number and a unit name, OK and Cancel. Enter
// is OK and Esc is Cancel. A number that is not above 0, or an empty name, is refused with a
// quiet red hint under the fields and nothing typed is lost.
class CustomScaleView : public GlassBackground {
    Q_OBJECT
public:
    static constexpr int CardWidth = 300;
    static constexpr int CardHeight = 148;
    static constexpr int Margin = 28;

    explicit CustomScaleView(QWidget *parent = nullptr);

    static QSize panelSize();

    // Fills the fields from a scale (empty ones for none) and puts the caret in the number.
    void load(const std::optional<CustomScale> &scale);
    void focusNumber();

    QLineEdit *numberField() const { return m_number; }
    QLineEdit *nameField() const { return m_name; }
    QLabel *hintLabel() const { return m_hint; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    // Reads the fields: emits accepted with the scale, or shows the hint.
    void accept();

signals:
    void accepted(const CustomScale &scale);
    void cancelled();
    void cardShapeChanged(const QRegion &shape);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLineEdit *m_number;
    QLineEdit *m_name;
    QLabel *m_hint;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
