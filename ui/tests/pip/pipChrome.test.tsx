import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { installDragRegions } from "../../src/bridge";
import PipToggleButton from "../../src/modules/ais/pages/error";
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
});

describe("drag regions", () => {
  it.each([
    ["a plain region toggles maximize on a double press", "", ["plugin:window|start_dragging", "plugin:window|internal_toggle_maximize"]],
    ["a move-only region only moves", "move", ["plugin:window|start_dragging"]],
  ])("%s", async (_name, value, expected) => {
    host = installFakeHost({ "plugin:window|start_dragging": () => null, "plugin:window|internal_toggle_maximize": () => null });
    installDragRegions();
    render(
      <div data-testid="strip" data-drag-region={value}>
        <span data-testid="dots">•</span>
      </div>,
    );
    const strip = screen.getByTestId("strip");
    fireEvent.mouseDown(strip, { button: 0, detail: 1 });
    fireEvent.mouseDown(strip, { button: 0, detail: 2 });
    fireEvent.mouseDown(screen.getByTestId("dots"), { button: 0, detail: 1 });
    await waitFor(() => expect(host.calls.map((c) => c.cmd)).toEqual(expected));
  });
});
