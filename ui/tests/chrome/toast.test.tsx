import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { Provider, appStore } from "../../src/shell/state/jotai";
import { ToastViewport, dismissToast, toast, toastTitle, toastsAtom } from "../../src/shell/toast";

describe("toastTitle", () => {
  const unprintable = Object.create(null) as object;
  it.each([
    ["an error's message", new Error("Disk full"), "Disk full"],
    ["an error without message", new Error(""), "Error"],
    ["a text", "Saved", "Saved"],
    ["an empty text", "", ""],
    ["a number", 42, "42"],
    ["null", null, "null"],
    ["a value that cannot become text", unprintable, "Error"],
  ])("%s", (_name, message, expected) => {
    expect(toastTitle(message)).toBe(expected);
  });
});

describe("toast", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    appStore.set(toastsAtom, []);
  });
  afterEach(() => vi.useRealTimers());

  it.each([
    ["info", 4_500],
    ["success", 4_500],
    ["error", 7_000],
  ] as const)("%s stays %i ms", (kind, duration) => {
    const id = toast[kind]("message", "details");
    expect(appStore.get(toastsAtom)).toEqual([{ id, kind, title: "message", body: "details", duration }]);
    vi.advanceTimersByTime(duration - 1);
    expect(appStore.get(toastsAtom)).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(appStore.get(toastsAtom)).toEqual([]);
  });

  it("gives increasing ids and keeps the order raised", () => {
    const first = toast.info("one");
    const second = toast.error(new Error(""));
    expect(second).toBe(first + 1);
    expect(appStore.get(toastsAtom).map((entry) => entry.title)).toEqual(["one", "Error"]);
  });

  it("dismissing an id that is gone changes nothing", () => {
    const id = toast.info("one");
    dismissToast(id);
    const before = appStore.get(toastsAtom);
    dismissToast(id);
    expect(appStore.get(toastsAtom)).toBe(before);
  });
});

describe("ToastViewport", () => {
  beforeEach(() => appStore.set(toastsAtom, []));

  it("draws newer toasts above older ones and dismisses on click", async () => {
    render(
      <Provider store={appStore}>
        <ToastViewport />
      </Provider>,
    );
    act(() => {
      toast.info("older");
      toast.success("newer", "second line");
    });
    const viewport = screen.getByTestId("toast-viewport");
    expect(viewport).toHaveStyle({ flexDirection: "column-reverse" });
    const cards = screen.getAllByRole("status");
    expect(cards.map((card) => card.textContent)).toEqual(["older", "newersecond line"]);
    await userEvent.click(within(cards[0]).getByRole("button", { name: "Dismiss" }));
    expect(screen.getAllByRole("status")).toHaveLength(1);
    expect(screen.getByRole("status")).toHaveTextContent("newer");
  });
});
