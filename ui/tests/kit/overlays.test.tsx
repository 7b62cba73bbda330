import { act, fireEvent, render, screen } from "@testing-library/react";
import { useRef } from "react";
import { I18nextProvider } from "react-i18next";
import { askConfirm } from "../../src/kit/confirm";
import { ConfirmDialog } from "../../src/kit/ConfirmDialog";
import { LoadFailed } from "../../src/kit/LoadFailed";
import { Overlay } from "../../src/kit/Overlay";
import { Tooltip } from "../../src/kit/Tooltip";
import { i18n } from "../../src/shell/i18n";

afterEach(async () => {
  await act(() => i18n.changeLanguage("en"));
});

describe("layers drawn at the window's level", () => {
  it("an overlay opened inside an animated, clipped page box is a child of the body", () => {
    const dismissed = vi.fn();
    render(
      <main style={{ transform: "translateY(12px)", overflow: "hidden" }} data-testid="page">
        <Overlay onDismiss={dismissed}>
          <p>picker</p>
        </Overlay>
      </main>,
    );
    const layer = screen.getByText("picker").parentElement!;
    expect(layer.parentElement).toBe(document.body);
    expect(screen.getByTestId("page")).not.toContainElement(layer);
    fireEvent.mouseDown(screen.getByText("picker"));
    expect(dismissed).not.toHaveBeenCalled();
    fireEvent.mouseDown(layer);
    fireEvent.keyDown(window, { key: "Escape" });
    expect(dismissed).toHaveBeenCalledTimes(2);
  });

  it("a tooltip shows beside its anchor outside the clipped column", () => {
    function Rail() {
      const anchor = useRef<HTMLAnchorElement>(null);
      return (
        <nav style={{ overflow: "hidden", width: 52 }} data-testid="rail">
          <a ref={anchor} href="/x">
            x
          </a>
          <Tooltip anchor={anchor} label="Journal entries" open />
        </nav>
      );
    }
    render(<Rail />);
    const tip = screen.getByRole("tooltip");
    expect(tip).toHaveTextContent("Journal entries");
    expect(screen.getByTestId("rail")).not.toContainElement(tip);
    expect(tip).toHaveStyle({ position: "fixed", visibility: "visible" });
  });
});

describe("the program's confirmation dialog", () => {
  const renderDialog = () =>
    render(
      <I18nextProvider i18n={i18n}>
        <ConfirmDialog />
      </I18nextProvider>,
    );

  it.each([
    ["the confirm button", () => fireEvent.click(screen.getByRole("button", { name: "Delete" })), true],
    ["Cancel", () => fireEvent.click(screen.getByRole("button", { name: "Cancel" })), false],
    ["Escape", () => fireEvent.keyDown(window, { key: "Escape" }), false],
    ["Enter", () => fireEvent.keyDown(window, { key: "Enter" }), true],
  ])("answers through %s and closes", async (_name, act_, expected) => {
    renderDialog();
    let answer!: Promise<boolean>;
    act(() => {
      answer = askConfirm({ title: "Delete the template?", danger: true });
    });
    expect(screen.getByRole("alertdialog")).toHaveTextContent("Delete the template?");
    act(act_);
    await expect(answer).resolves.toBe(expected);
    expect(screen.queryByRole("alertdialog")).toBeNull();
  });

  it("speaks the UI language and a newer question answers the older one with no", async () => {
    renderDialog();
    await act(() => i18n.changeLanguage("fr"));
    let first!: Promise<boolean>;
    act(() => {
      first = askConfirm({ title: "Premier" });
      void askConfirm({ title: "Supprimer le modèle ?", danger: true });
    });
    await expect(first).resolves.toBe(false);
    expect(screen.getByRole("alertdialog")).toHaveTextContent("Supprimer le modèle ?");
    expect(screen.getByRole("button", { name: "Supprimer" })).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Annuler" })).toBeInTheDocument();
    act(() => fireEvent.click(screen.getByRole("button", { name: "Annuler" })));
  });
});

it("a failed load says so and retries", async () => {
  const retry = vi.fn();
  render(
    <I18nextProvider i18n={i18n}>
      <LoadFailed message="HTTP 500" onRetry={retry} />
    </I18nextProvider>,
  );
  await act(() => i18n.changeLanguage("ar"));
  expect(screen.getByRole("alert")).toHaveTextContent("تعذّر التحميل — HTTP 500");
  fireEvent.click(screen.getByRole("button", { name: "إعادة المحاولة" }));
  expect(retry).toHaveBeenCalledOnce();
});
