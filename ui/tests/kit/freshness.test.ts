// @vitest-environment node
import { createFreshness, generation, newestOnly } from "../../src/kit/freshness";

interface Session {
  company: string | null;
}

describe("which answers may be written", () => {
  const setUp = () => {
    const session: Session = { company: "1" };
    const scope = createFreshness((s: Session) => s.company);
    return { session, scope, counter: scope.counter() };
  };

  it("the newest request of a counter wins, a parallel counter is independent", () => {
    const { session, scope, counter } = setUp();
    const other = scope.counter();
    const first = counter.begin("1");
    const second = counter.begin("1");
    const beside = other.begin("1");
    expect(counter.isNewest(session, first)).toBe(false);
    expect(counter.isNewest(session, second)).toBe(true);
    expect(other.isNewest(session, beside)).toBe(true);
  });

  it.each([
    ["the company changed", (s: Session) => (s.company = "2")],
    ["the user signed out", (s: Session) => (s.company = null)],
  ])("nothing is written once %s", (_, change) => {
    const { session, scope, counter } = setUp();
    const load = counter.begin("1");
    const write = scope.live("1");
    change(session);
    expect(counter.isNewest(session, load)).toBe(false);
    expect(scope.isLive(session, write)).toBe(false);
    expect(counter.isLast(load)).toBe(true);
  });

  it("a read given up is stopped: a newer read of its counter or a reset aborts it, a write never", () => {
    const { scope, counter } = setUp();
    const other = scope.counter();
    const first = counter.begin("1");
    const second = counter.begin("1");
    const beside = other.begin("1");
    expect(first.signal?.aborted).toBe(true);
    expect([second.signal?.aborted, beside.signal?.aborted]).toEqual([false, false]);
    const write = scope.live("1");
    scope.reset();
    expect([second.signal?.aborted, beside.signal?.aborted]).toEqual([true, true]);
    expect(write.signal).toBeUndefined();
    expect(counter.begin("1").signal?.aborted).toBe(false);
  });

  it("a reset makes every running request stale, also when the company comes back", () => {
    const { session, scope, counter } = setUp();
    const load = counter.begin("1");
    const write = scope.live("1");
    session.company = "2";
    scope.reset();
    session.company = "1";
    expect(counter.isNewest(session, load)).toBe(false);
    expect(scope.isLive(session, write)).toBe(false);
    const fresh = counter.begin("1");
    expect(counter.isNewest(session, fresh)).toBe(true);
    expect(scope.isLive(session, scope.live("1"))).toBe(true);
  });

  it("cancelAll leaves no running request the newest", () => {
    const requests = newestOnly();
    const one = requests.begin();
    expect(requests.isNewest(one)).toBe(true);
    expect(requests.latest()).toBe(one);
    requests.cancelAll();
    expect(requests.isNewest(requests.latest())).toBe(true);
    expect(requests.isNewest(one)).toBe(false);
    expect(requests.isNewest(requests.begin())).toBe(true);
  });

  it("a reset moves the generation on", () => {
    const resets = generation();
    const before = resets.current();
    resets.reset();
    expect(resets.current()).not.toBe(before);
  });
});
