import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { createStore } from "jotai";
import userEvent from "@testing-library/user-event";
import { installDragRegions } from "../../src/bridge";
import PipToggleButton from "../../src/modules/ais/pages/error";
import { Provider } from "../../src/shell/state/jotai";
import { pipOpenAtom } from "../../src/shell/window";
import { HostRejection, installFakeHost, type FakeHost } from "../support/fakeHost";

let host: FakeHost;
afterEach(() => host.uninstall());

describe("the PiP toggle", () => {
  it("flips only when the host did it", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    host = installFakeHost({
      show_pip_window: () => {
        throw new HostRejection(null);
      },
      hide_pip_window: () => null,
    });
    render(<PipToggleButton />);
    await userEvent.click(screen.getByRole("button", { name: "Open PiP" }));
    await waitFor(() => expect(host.calls).toHaveLength(1));
    expect(screen.getByRole("button", { name: "Open PiP" })).toBeEnabled();

    host.on("show_pip_window", () => null);
    await userEvent.click(screen.getByRole("button", { name: "Open PiP" }));
    expect(await screen.findByRole("button", { name: "Close PiP" })).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Close PiP" }));
    expect(await screen.findByRole("button", { name: "Open PiP" })).toBeInTheDocument();
    expect(host.calls.map((c) => c.cmd)).toEqual(["show_pip_window", "show_pip_window", "hide_pip_window"]);
    vi.restoreAllMocks();
  });

  it("reads as closed once the viewer was closed from its own window", async () => {
    host = installFakeHost({ show_pip_window: () => null });
    const store = createStore();
    render(
      <Provider store={store}>
        <PipToggleButton />
      </Provider>,
    );
    await userEvent.click(screen.getByRole("button", { name: "Open PiP" }));
    await screen.findByRole("button", { name: "Close PiP" });
    // What the main window does on the host's word that the viewer was hidden.
    act(() => store.set(pipOpenAtom, false));
    expect(screen.getByRole("button", { name: "Open PiP" })).toBeInTheDocument();
  });
});

type Step = ["down", "strip" | "dots", number] | ["move", number] | ["up"];
const MAXIMIZE = "plugin:window|internal_toggle_maximize";
const MOVE = "plugin:window|start_dragging";

describe("drag regions", () => {
  it.each<[string, string, Step[], string[]]>([
    ["a double press toggles maximize without a move", "", [["down", "strip", 1], ["up"], ["down", "strip", 2], ["up"]], [MAXIMIZE]],
    ["a press moves the window once the pointer moves", "", [["down", "strip", 1], ["move", 1], ["move", 8], ["move", 20]], [MOVE]],
    ["a press released where it was moves nothing", "", [["down", "strip", 1], ["move", 2], ["up"], ["move", 20], ["down", "strip", 1], ["down", "strip", 2]], [MAXIMIZE]],
    ["a move-only region never maximizes", "move", [["down", "strip", 1], ["down", "strip", 2], ["move", 10], ["down", "strip", 1], ["move", 10]], [MOVE]],
    ["presses on what the region holds do nothing", "", [["down", "dots", 1], ["move", 10], ["down", "strip", 1], ["down", "strip", 2]], [MAXIMIZE]],
  ])("%s", async (_name, value, steps, expected) => {
    host = installFakeHost({ [MOVE]: () => null, [MAXIMIZE]: () => null });
    installDragRegions();
    render(
      <div data-testid="strip" data-drag-region={value}>
        <span data-testid="dots">•</span>
      </div>,
    );
    for (const step of steps) {
      if (step[0] === "down") fireEvent.mouseDown(screen.getByTestId(step[1]), { button: 0, detail: step[2], screenX: 100, screenY: 100 });
      else if (step[0] === "move") fireEvent.mouseMove(document, { buttons: 1, screenX: 100 + step[1], screenY: 100 });
      else fireEvent.mouseUp(document, { button: 0 });
    }
    await waitFor(() => expect(host.calls.map((c) => c.cmd)).toEqual(expected));
  });
});
