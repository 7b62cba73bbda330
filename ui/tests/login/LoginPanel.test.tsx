import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { SplashApp } from "../../src/login";
import { clearSignOutKept } from "../../src/login/signOutKept";
import { HostRejection, installFakeHost, type FakeHost, type Handler } from "../support/fakeHost";
import { company, payload } from "./factories";
import type { AuthPayload, SavedCreds } from "../../src/bridge";

let host: FakeHost;

function setup(handlers: Record<string, Handler> = {}) {
  host = installFakeHost({
    bootstrap_auth: () => null,
    get_login_creds: () => null,
    save_login_creds: () => true,
    save_current_company_id: () => true,
    show_main_window: () => null,
    delete_token: () => null,
    ...handlers,
  });
  const user = userEvent.setup();
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
  render(<SplashApp />);
  return user;
}

/**
 * Lets the session check answer and the greeting's hold run out, then returns to real timers:
 * Testing Library's user actions wait on real timers.
 */
async function pastGreeting() {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(800);
  });
  vi.useRealTimers();
}

/** Delivers a host event; the fake host posts it on a timer. */
async function pushEvent(event: string) {
  await act(async () => {
    const delivered = host.push(event);
    await vi.advanceTimersByTimeAsync(0);
    await delivered;
  });
}

const sent = (cmd: string) => host.calls.filter((c) => c.cmd === cmd);

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});
afterEach(() => {
  clearSignOutKept();
  host.uninstall();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("session check", () => {
  it("greets, then shows an empty sign-in form when there is no session", async () => {
    setup();
    expect(screen.getByText("Integrated Accounting Environment")).toBeInTheDocument();
    await act(async () => {
      await vi.advanceTimersByTimeAsync(799);
    });
    expect(screen.queryByPlaceholderText("Email address")).not.toBeInTheDocument();
    await pastGreeting();
    expect(screen.getByRole("heading", { name: "Sign In" })).toBeInTheDocument();
    expect(screen.getByPlaceholderText("Email address")).toHaveValue("");
    expect(screen.getByPlaceholderText("Password")).toHaveValue("");
  });

  it("goes straight to the company screen for a stored session", async () => {
    setup({ bootstrap_auth: () => payload() });
    await pastGreeting();
    expect(screen.getByRole("heading", { name: "Select Company" })).toBeInTheDocument();
    expect(screen.getByText("amina@atlas.dz")).toBeInTheDocument();
    expect(screen.getByText("AM")).toBeInTheDocument();
    expect(screen.queryByPlaceholderText("Email address")).not.toBeInTheDocument();
    expect(sent("login")).toHaveLength(0);
  });

  it("treats a rejected session check as no session", async () => {
    setup({
      bootstrap_auth: () => {
        throw new HostRejection(null);
      },
    });
    await pastGreeting();
    expect(screen.getByRole("heading", { name: "Sign In" })).toBeInTheDocument();
    expect(screen.queryByRole("alert")).not.toBeInTheDocument();
  });

  it("says so when a company switch's session check cannot reach the server", async () => {
    setup({ bootstrap_auth: () => payload() });
    await pastGreeting();
    expect(screen.getByRole("heading", { name: "Select Company" })).toBeInTheDocument();
    host.on("bootstrap_auth", () => {
      throw new HostRejection({ code: "connection_failed", message: "the server could not be reached" });
    });
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    await pushEvent("splashscreen:refresh");
    await pastGreeting();
    expect(screen.getByRole("heading", { name: "Sign In" })).toBeInTheDocument();
    expect(screen.getByRole("alert")).toHaveTextContent("Could not reach the server.");
  });

  it("starts again on splashscreen:refresh with a fresh company choice", async () => {
    const user = setup({ bootstrap_auth: () => payload([company("a", "Alpha"), company("b", "Beta")]) });
    await pastGreeting();
    await user.click(screen.getByRole("button", { name: /Choose a company/ }));
    await user.click(screen.getByRole("option", { name: "Beta" }));
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    await pushEvent("splashscreen:refresh");
    expect(screen.getByText("Integrated Accounting Environment")).toBeInTheDocument();
    await pastGreeting();
    expect(screen.getByRole("button", { name: /Choose a company/ })).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Continue" })).toBeDisabled();
  });

  it("lets only the newest of overlapping refreshes switch the screen", async () => {
    const answers: ((value: AuthPayload | null) => void)[] = [];
    setup({ bootstrap_auth: () => new Promise((resolve) => answers.push(resolve)) });
    await pushEvent("token-changed");
    expect(answers.length).toBeGreaterThanOrEqual(2);
    // The newest check finds no session; an older one answering later must not win.
    await act(async () => {
      answers[answers.length - 1](null);
      await vi.advanceTimersByTimeAsync(100);
      answers.slice(0, -1).forEach((answer) => answer(payload()));
      await vi.advanceTimersByTimeAsync(2000);
    });
    expect(screen.getByRole("heading", { name: "Sign In" })).toBeInTheDocument();
  });
});

describe("sign-in form", () => {
  async function typeAndSubmit(user: ReturnType<typeof userEvent.setup>, creds: Partial<SavedCreds>) {
    if (creds.email) await user.type(screen.getByPlaceholderText("Email address"), creds.email);
    if (creds.password) await user.type(screen.getByPlaceholderText("Password"), creds.password);
    await user.click(screen.getByRole("button", { name: "Sign In" }));
  }

  it.each([
    [{ email: "amina@atlas.dz" }],
    [{ password: "pw" }],
    [{}],
  ])("refuses to send with an empty field: %j", async (creds) => {
    const user = setup();
    await pastGreeting();
    await typeAndSubmit(user, creds);
    expect(screen.getByRole("alert")).toHaveTextContent("Please fill in all fields.");
    expect(sent("login")).toHaveLength(0);
    expect(sent("save_login_creds")).toHaveLength(0);
  });

  it("shows the host's reason for a rejected sign-in and still saves the typed login", async () => {
    const user = setup({
      login: () => {
        throw new HostRejection("بيانات الاعتماد غير صحيحة");
      },
    });
    await pastGreeting();
    await typeAndSubmit(user, { email: " amina@atlas.dz", password: "wrong pw" });
    expect(await screen.findByRole("alert")).toHaveTextContent("بيانات الاعتماد غير صحيحة");
    expect(sent("login")).toEqual([{ cmd: "login", args: { email: " amina@atlas.dz", password: "wrong pw" } }]);
    expect(sent("save_login_creds")).toEqual([
      { cmd: "save_login_creds", args: { email: " amina@atlas.dz", password: "wrong pw" } },
    ]);
    expect(screen.getByRole("heading", { name: "Sign In" })).toBeInTheDocument();
  });

  it("submits on Enter and goes to the company screen at once", async () => {
    const user = setup({ login: () => payload() });
    await pastGreeting();
    await user.type(screen.getByPlaceholderText("Email address"), "amina@atlas.dz");
    await user.type(screen.getByPlaceholderText("Password"), "pw{Enter}");
    expect(await screen.findByRole("heading", { name: "Select Company" })).toBeInTheDocument();
    expect(sent("login")).toHaveLength(1);
    expect(sent("save_login_creds")).toHaveLength(1);
  });

  it("keeps the button disabled while the request runs, so a second press sends nothing", async () => {
    let answer: (value: AuthPayload) => void = () => undefined;
    const user = setup({ login: () => new Promise((resolve) => (answer = resolve)) });
    await pastGreeting();
    await typeAndSubmit(user, { email: "a@b.dz", password: "pw" });
    const button = screen.getByRole("button", { name: "Sign In" });
    expect(button).toBeDisabled();
    await user.type(screen.getByPlaceholderText("Password"), "{Enter}");
    expect(sent("login")).toHaveLength(1);
    await act(async () => answer(payload()));
    expect(await screen.findByRole("heading", { name: "Select Company" })).toBeInTheDocument();
  });

  it("fills the saved login but never reveals the saved password", async () => {
    const user = setup({ get_login_creds: () => ({ email: "amina@atlas.dz", password: "s3cret" }) });
    await pastGreeting();
    const password = screen.getByPlaceholderText("Password");
    expect(screen.getByPlaceholderText("Email address")).toHaveValue("amina@atlas.dz");
    expect(password).toHaveValue("s3cret");
    expect(password).toHaveAttribute("type", "password");
    const eye = screen.getByRole("button", { name: "Show password" });
    expect(eye).toBeDisabled();

    await user.type(password, "!");
    expect(screen.getByRole("button", { name: "Show password" })).toBeDisabled();

    await user.clear(password);
    await user.type(password, "typed");
    await user.click(screen.getByRole("button", { name: "Show password" }));
    expect(password).toHaveAttribute("type", "text");
    await user.click(screen.getByRole("button", { name: "Hide password" }));
    expect(password).toHaveAttribute("type", "password");
  });
});

describe("company choice", () => {
  async function signedIn(companies: ReturnType<typeof company>[]) {
    const user = setup({ bootstrap_auth: () => payload(companies) });
    await pastGreeting();
    return user;
  }

  it.each([
    ["one company", [company("c9", "Sarl Atlas")], "Continue to Sarl Atlas", "c9"],
    ["no company", [], "Continue to My Company", "default"],
  ])("with %s offers a single button that stores its id", async (_, companies, label, id) => {
    const user = await signedIn(companies);
    await user.click(screen.getByRole("button", { name: label }));
    expect(host.calls.map((c) => c.cmd)).toEqual(
      expect.arrayContaining(["save_current_company_id", "show_main_window"]),
    );
    expect(sent("save_current_company_id")[0].args).toEqual({ id });
    const order = host.calls.map((c) => c.cmd);
    expect(order.indexOf("save_current_company_id")).toBeLessThan(order.indexOf("show_main_window"));
  });

  it("with several companies enables Continue only once one is chosen", async () => {
    const user = await signedIn([company("a", "Alpha"), company("b", "Beta"), company("c", "Gamma")]);
    const next = screen.getByRole("button", { name: "Continue" });
    expect(next).toBeDisabled();
    await user.click(screen.getByRole("button", { name: /Choose a company/ }));
    const list = screen.getByRole("listbox");
    expect(within(list).getAllByRole("option").map((o) => o.textContent)).toEqual(["Alpha", "Beta", "Gamma"]);
    await user.click(within(list).getByRole("option", { name: "Gamma" }));
    expect(screen.queryByRole("listbox")).not.toBeInTheDocument();
    expect(screen.getByRole("button", { name: /Gamma/ })).toBeInTheDocument();
    await user.click(next);
    expect(sent("save_current_company_id")[0].args).toEqual({ id: "c" });
    expect(sent("show_main_window")).toHaveLength(1);
  });

  it("closes the list on a press outside it", async () => {
    const user = await signedIn([company("a", "Alpha"), company("b", "Beta")]);
    await user.click(screen.getByRole("button", { name: /Choose a company/ }));
    expect(screen.getByRole("listbox")).toBeInTheDocument();
    await user.click(screen.getByRole("heading", { name: "Select Company" }));
    expect(screen.queryByRole("listbox")).not.toBeInTheDocument();
  });

  it("hands over even when storing the company fails", async () => {
    const user = setup({
      bootstrap_auth: () => payload(),
      save_current_company_id: () => {
        throw new HostRejection(null);
      },
    });
    await pastGreeting();
    await user.click(screen.getByRole("button", { name: "Continue to Sarl Atlas" }));
    expect(sent("show_main_window")).toHaveLength(1);
  });

  it("signs out back to the form filled from the saved login", async () => {
    const user = setup({
      bootstrap_auth: () => payload(),
      get_login_creds: () => ({ email: "amina@atlas.dz", password: "s3cret" }),
      delete_token: () => {
        throw new HostRejection("store locked");
      },
    });
    await pastGreeting();
    await user.click(screen.getByRole("button", { name: "Sign out" }));
    expect(await screen.findByRole("heading", { name: "Sign In" })).toBeInTheDocument();
    expect(sent("delete_token")).toHaveLength(1);
    expect(screen.getByPlaceholderText("Email address")).toHaveValue("amina@atlas.dz");
    expect(screen.getByPlaceholderText("Password")).toHaveAttribute("type", "password");
  });
});

describe("a sign-out the keyring kept", () => {
  const kept = "Signed out, but the keyring could not be cleared; it will be cleared at the next start.";
  const keyringKept = { code: "keyring_sign_out_failed", message: "kept" };

  it.each([
    ["the keyring kept the token", keyringKept, true],
    ["another failure", "store locked", false],
  ])("from the company screen says so on the form when %s", async (_name, rejection, says) => {
    const user = setup({
      bootstrap_auth: () => payload(),
      delete_token: () => {
        throw new HostRejection(rejection);
      },
    });
    await pastGreeting();
    await user.click(screen.getByRole("button", { name: "Sign out" }));
    expect(await screen.findByRole("heading", { name: "Sign In" })).toBeInTheDocument();
    expect(screen.queryByRole("status")?.textContent ?? null).toBe(says ? kept : null);
  });

  it("is told by the main window, survives the refresh that shows the form, and goes with a sign-in", async () => {
    const user = setup({ login: () => payload() });
    await pastGreeting();
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    await pushEvent("sign-out:keyring-kept");
    await pushEvent("splashscreen:refresh");
    await pastGreeting();
    expect(await screen.findByRole("status")).toHaveTextContent(kept);

    await user.type(screen.getByPlaceholderText("Email address"), "amina@atlas.dz");
    await user.type(screen.getByPlaceholderText("Password"), "pw");
    await user.click(screen.getByRole("button", { name: "Sign In" }));
    expect(await screen.findByRole("heading", { name: "Select Company" })).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Sign out" }));
    expect(await screen.findByRole("heading", { name: "Sign In" })).toBeInTheDocument();
    expect(screen.queryByRole("status")).toBeNull();
  });
});

describe("close button", () => {
  it("asks the shell to close this window and ignores a refusal", async () => {
    const user = setup({
      "plugin:window|close": () => {
        throw new HostRejection("not allowed");
      },
    });
    await pastGreeting();
    await user.click(screen.getByRole("button", { name: "Close" }));
    expect(sent("plugin:window|close")).toHaveLength(1);
    expect(screen.getByRole("heading", { name: "Sign In" })).toBeInTheDocument();
  });
});
