#pragma once
// Every box, file chooser and wizard page that a radio operation or an alignment session opens is
// shown through the one presenter. A box belongs to an owner: the operation (alive while its link
// token is, LinkToken.h) or the session that opened it, given with the box or by the scope that
// the code showing it runs in. A box lets the program run while it is open, and the link with it:
// when its owner ends meanwhile (the link went or came back, the operation or the session ended),
// the presenter closes the box as if it had been cancelled, and its answer carries nothing on (the
// caller gets none). A message, which asks nothing, stays open for the user to read, but what
// follows it is not done either. Whoever ended the owner tells the user once.
//
// The window closes the boxes (BoxCloser); tests are told of every box that opens, so that they
// can find each one an operation opens.

#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace session {

// Alive while the operation or session that a box belongs to may act on its answer. None: the
// box belongs to nobody (a command's own dialog, the message that an operation has ended).
using BoxOwner = std::function<bool()>;

enum class BoxKind { Message, Question, Chooser, Page };

// The window's side: it shows the boxes and closes them when asked.
class BoxCloser {
 public:
  virtual ~BoxCloser() = default;
  // A box is about to be shown: it is the next modal dialog that opens.
  virtual void Opening(BoxKind kind) = 0;
  // The innermost box has returned.
  virtual void Returned() = 0;
  // Closes the box opened `depth`-th of those open (0 the outermost) as if it were cancelled.
  virtual void Close(std::size_t depth) = 0;
  // The innermost box opened has not shown its dialog yet: what its function shows now is that
  // box.
  virtual bool AwaitsDialog() const = 0;
  // The innermost box is shown without a dialog the window could close (something stands in for
  // it and answers).
  virtual void ShownWithoutDialog() = 0;
};

class CBoxPresenter {
 public:
  static CBoxPresenter& Instance();

  // The window's closer; without one (plain layers' tests) boxes are not closed early.
  void SetCloser(BoxCloser* closer) { m_closer = closer; }
  BoxCloser* Closer() const { return m_closer; }
  // Told as each box opens, just before it is shown: its kind, and whether an owner holds it.
  using OpenObserver = std::function<void(BoxKind kind, bool owned)>;
  void SetOpenObserver(OpenObserver observer) { m_observer = std::move(observer); }

  // While a scope lives, the boxes shown without an owner of their own belong to its owner.
  // What runs while a box is open runs outside the scopes around that box.
  class Scope {
   public:
    explicit Scope(BoxOwner owner);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  // Shows `box`, which returns its answer, for the owner of the scope the caller runs in. The
  // answer, or none when the box's owner ended before it was answered (or, but for a message,
  // before it opened: it is not shown then). Shown by the function of a box that has not shown
  // its dialog yet, it is that box's dialog.
  template <typename Box>
  auto Show(BoxKind kind, Box&& box) -> std::optional<std::invoke_result_t<Box>>;
  // The same for `owner`.
  template <typename Box>
  auto Show(BoxKind kind, BoxOwner owner, Box&& box) -> std::optional<std::invoke_result_t<Box>>;

  // Owners may have ended: closes each box whose owner has, messages apart.
  void CloseEnded();
  // The box being shown is answered by a stand-in, without a dialog.
  void NoteShownWithoutDialog() {
    if (m_closer) m_closer->ShownWithoutDialog();
  }
  // The owner of the scope the caller runs in; none outside every scope.
  BoxOwner CurrentOwner() const;
  std::size_t OpenBoxes() const { return m_open.size(); }
  // Whether the box opened `depth`-th of those open belongs to an owner.
  bool IsOwned(std::size_t depth) const { return static_cast<bool>(m_open.at(depth).owner); }

 private:
  struct OpenBox {
    BoxKind kind;
    BoxOwner owner;
    bool closed = false;
  };
  // Registers a box; false when its owner has ended already (it is not shown).
  bool Open(BoxKind kind, BoxOwner owner);
  // Unregisters the innermost box; true when its owner is alive still.
  bool Close();
  // Unregisters the innermost box however its function ends.
  class Opened;

  BoxCloser* m_closer = nullptr;
  OpenObserver m_observer;
  std::vector<OpenBox> m_open;
  // The owners of the scopes: one level for the program, and one more while each box is open.
  std::vector<std::vector<BoxOwner>> m_scopes{1};
};

class CBoxPresenter::Opened {
 public:
  explicit Opened(CBoxPresenter& presenter) : m_presenter(presenter) {}
  ~Opened() {
    if (!m_done) m_presenter.Close();
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  bool Close() {
    m_done = true;
    return m_presenter.Close();
  }

 private:
  CBoxPresenter& m_presenter;
  bool m_done = false;
};

template <typename Box>
auto CBoxPresenter::Show(BoxKind kind, Box&& box) -> std::optional<std::invoke_result_t<Box>> {
  return Show(kind, CurrentOwner(), std::forward<Box>(box));
}

template <typename Box>
auto CBoxPresenter::Show(BoxKind kind, BoxOwner owner, Box&& box)
    -> std::optional<std::invoke_result_t<Box>> {
  if (m_closer && m_closer->AwaitsDialog()) return box();
  if (!Open(kind, std::move(owner))) return std::nullopt;
  Opened opened(*this);
  auto answer = box();
  if (!opened.Close()) return std::nullopt;
  return answer;
}

}  // namespace session
