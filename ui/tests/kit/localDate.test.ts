import { today } from "../../src/kit/localDate";

describe("today is the user's local day", () => {
  const savedTz = process.env.TZ;
  afterEach(() => {
    vi.useRealTimers();
    process.env.TZ = savedTz;
  });

  it.each([
    ["Africa/Algiers", "2026-03-15T23:30:00Z", "2026-03-16"],
    ["Africa/Algiers", "2026-03-16T22:59:00Z", "2026-03-16"],
    ["America/New_York", "2026-03-16T03:00:00Z", "2026-03-15"],
  ])("in %s at %s it is %s", (tz, instant, day) => {
    process.env.TZ = tz;
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(instant));
    expect(today()).toBe(day);
  });
});
