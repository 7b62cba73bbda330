import { act, render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router-dom";
import { afterEach, describe, expect, it, vi } from "vitest";
import { formatLongDate } from "../../src/kit/dates";
import { HomeDashboard } from "../../src/shell/home";
import { HomeClock } from "../../src/shell/home/HomeClock";
import { ActivityPanel } from "../../src/shell/home/ActivityPanel";
import { GreetingCard } from "../../src/shell/home/GreetingCard";
import { ModulesPanel } from "../../src/shell/home/ModulesPanel";
import { StatCounters } from "../../src/shell/home/StatCounters";
import { UserActionsCard } from "../../src/shell/home/UserActionsCard";
import { frameStartingChanges } from "../support/frameStartingChanges";

// Each part of the dashboard, counted as it renders.
const counting = vi.hoisted(
  () => (name: string) => async (original: () => Promise<Record<string, (props: object) => unknown>>) => {
    const module = await original();
    return { ...module, [name]: vi.fn(module[name]) };
  },
);
vi.mock("../../src/shell/home/HomeClock", counting("HomeClock"));
vi.mock("../../src/shell/home/ActivityPanel", counting("ActivityPanel"));
vi.mock("../../src/shell/home/GreetingCard", counting("GreetingCard"));
vi.mock("../../src/shell/home/ModulesPanel", counting("ModulesPanel"));
vi.mock("../../src/shell/home/StatCounters", counting("StatCounters"));
vi.mock("../../src/shell/home/UserActionsCard", counting("UserActionsCard"));
vi.mock("../../src/kit/dates", counting("formatLongDate"));

const parts = { HomeClock, ActivityPanel, GreetingCard, ModulesPanel, StatCounters, UserActionsCard };
const renders = () =>
  Object.fromEntries(Object.entries(parts).map(([name, part]) => [name, vi.mocked(part).mock.calls.length]));

const tick = () => act(() => vi.advanceTimersByTime(1_000));

describe("the dashboard's clock tick", () => {
  afterEach(() => vi.useRealTimers());

  it("renders nothing at a tick (the clock writes its own figures), and the greeting card only when the greeting changes", () => {
    vi.useFakeTimers({ now: new Date(2024, 8, 2, 11, 58, 30) });
    render(
      <MemoryRouter>
        <HomeDashboard />
      </MemoryRouter>,
    );
    // Past the sync bars' one growth after the first paint.
    act(() => vi.advanceTimersByTime(500));
    vi.clearAllMocks();

    for (let second = 0; second < 5; second++) tick();
    expect(screen.getByTestId("home-time")).toHaveTextContent("11:5835");
    expect(renders()).toEqual({
      HomeClock: 0,
      ActivityPanel: 0,
      GreetingCard: 0,
      ModulesPanel: 0,
      StatCounters: 0,
      UserActionsCard: 0,
    });

    // The minute's checks before and after noon: the card renders once, for the new greeting.
    for (let second = 0; second < 115; second++) tick();
    expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("Good afternoon, Samir");
    expect(renders()).toMatchObject({ GreetingCard: 1, StatCounters: 0, ModulesPanel: 0 });
  });

  it("shows each new figure in a new text node, never editing one in place (WebKit follows such an edit with a run of frames)", () => {
    vi.useFakeTimers({ now: new Date(2024, 8, 2, 11, 59, 57) });
    render(<HomeClock />);
    const changes = frameStartingChanges(screen.getByTestId("home-time"), () => {
      for (let second = 0; second < 4; second++) tick();
    });
    expect(screen.getByTestId("home-time")).toHaveTextContent("12:0001");
    expect(changes).toEqual([]);
  });

  it("makes the date's text once a day, and the next day's as midnight strikes", () => {
    vi.useFakeTimers({ now: new Date(2024, 8, 2, 23, 59, 57) });
    render(<HomeClock />);
    vi.mocked(formatLongDate).mockClear();

    tick();
    tick();
    expect(screen.getByTestId("home-time")).toHaveTextContent("23:5959");
    expect(screen.getByText("Monday 2 September")).toBeInTheDocument();
    expect(formatLongDate).not.toHaveBeenCalled();

    tick();
    expect(screen.getByTestId("home-time")).toHaveTextContent("00:0000");
    expect(screen.getByText("Tuesday 3 September")).toBeInTheDocument();
    expect(formatLongDate).toHaveBeenCalledTimes(1);
  });
});
