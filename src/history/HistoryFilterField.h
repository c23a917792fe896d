#pragma once

#include <QWidget>

class IconButton;
class QLineEdit;

// The filter line under the history header: a faint capsule with a magnifier, the query and a
// clear button. Esc or the clear button empties it and closes it; closing is the owner's job
// (it hides the line and lets the list show everything again).
class HistoryFilterField : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 40;
    static constexpr const char *Placeholder = QT_TR_NOOP("Filter by note or value");

    explicit HistoryFilterField(QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    IconButton *clearButton() const { return m_clear; }
    QString text() const;
    // The capsule as painted, in this widget's coordinates.
    QRectF capsuleRect() const;

    // Shows the line with the text and the cursor at its end, and gives it the keyboard.
    void open(const QString &text);

signals:
    void textChanged(const QString &text);
    // Esc or the clear button: the query is gone and the line should close.
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();

    QLineEdit *m_edit;
    IconButton *m_clear;
};
