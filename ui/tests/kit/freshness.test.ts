// @vitest-environment node
import { createFreshness, generation, newestOnly, type Freshness, type RequestCounter, type Ticket } from "../../src/kit/freshness";
import { isStopped, pageReads, readOfPage, type PageReads } from "../../src/kit/pageReads";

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

describe("a read is stopped once nobody waits for it", () => {
  interface World {
    session: Session;
    pages: PageReads;
    scope: Freshness<Session>;
    counter: RequestCounter<Session>;
    /** The page shown when the read began, left or not by the case. */
    leave: () => void;
    read: Ticket;
  }
  const setUp = (): World => {
    const session: Session = { company: "1" };
    const pages = pageReads();
    const scope = createFreshness((s: Session) => s.company, pages);
    const counter = scope.counter();
    const leave = pages.enter();
    return { session, pages, scope, counter, leave, read: counter.begin("1") };
  };

  it.each<[string, (w: World) => void, boolean]>([
    ["a newer read of its cell began", (w) => w.counter.begin("1"), true],
    ["its scope was reset (a company change)", (w) => w.scope.reset(), true],
    ["the page that asked for it was left", (w) => w.leave(), true],
    ["a view within the page was shown, then left", (w) => w.pages.enter(1)(), false],
    ["another page was shown beside it and left", (w) => w.pages.enter()(), false],
    ["a read of another cell began", (w) => w.scope.counter().begin("1"), false],
    ["a write began", (w) => w.scope.live("1"), false],
    ["nothing happened: the page still waits", () => undefined, false],
  ])("when %s: stopped %s", (_, happen, stopped) => {
    const world = setUp();
    happen(world);
    expect(world.read.signal?.aborted).toBe(stopped);
  });

  it("a read begun while no page is shown is the frame's: leaving a page shown later leaves it running", () => {
    const pages = pageReads();
    const counter = createFreshness((s: Session) => s.company, pages).counter();
    const read = counter.begin("1");
    pages.enter()();
    expect(read.signal?.aborted).toBe(false);
  });

  it("the deepest page shown owns the reads begun, whatever order the pages were entered in", () => {
    const pages = pageReads();
    const counter = createFreshness((s: Session) => s.company, pages).counter();
    const other = createFreshness((s: Session) => s.company, pages).counter();
    // A view mounts before the page around it.
    const leaveView = pages.enter(2);
    const leavePage = pages.enter(1);
    const read = counter.begin("1");
    leaveView();
    expect(read.signal?.aborted).toBe(true);
    const pageRead = other.begin("1");
    leavePage();
    expect(pageRead.signal?.aborted).toBe(true);
  });

  it.each<[string, (w: World) => void, { isNewest: boolean; endsBusy: boolean; wasLeft: boolean }]>([
    ["its page was left", (w) => w.leave(), { isNewest: false, endsBusy: true, wasLeft: true }],
    ["a newer read began", (w) => w.counter.begin("1"), { isNewest: false, endsBusy: false, wasLeft: false }],
    ["the company changed and the scope was reset", (w) => ((w.session.company = "2"), w.scope.reset()), { isNewest: false, endsBusy: false, wasLeft: false }],
    ["it is still wanted", () => undefined, { isNewest: true, endsBusy: true, wasLeft: false }],
  ])("once %s, what it may still write", (_, happen, expected) => {
    const world = setUp();
    happen(world);
    const { counter, session, read } = world;
    expect({ isNewest: counter.isNewest(session, read), endsBusy: counter.endsBusy(session, read), wasLeft: counter.wasLeft(session, read) }).toEqual(expected);
  });
});

describe("a one-off read, numbered by no counter", () => {
  /** A read that ends only when told, or rejects with its signal's reason once stopped. */
  const pending = () => {
    let end = () => undefined as void;
    let signal: AbortSignal | undefined;
    const read = (given: AbortSignal) => {
      signal = given;
      return new Promise<string>((resolve, reject) => {
        end = () => resolve("answer");
        given.addEventListener("abort", () => reject(given.reason), { once: true });
      });
    };
    return { read, end: () => end(), signal: () => signal };
  };

  it.each<[string, (leave: () => void, pages: PageReads) => void, boolean]>([
    ["its page is left", (leave) => leave(), true],
    ["a view within the page is shown, then left", (_, pages) => pages.enter(1)(), false],
    ["its page is still shown", () => undefined, false],
  ])("when %s: stopped %s", async (_, happen, stopped) => {
    const pages = pageReads();
    const leave = pages.enter();
    const held = pending();
    const answer = readOfPage(held.read, pages);
    happen(leave, pages);
    expect(held.signal()?.aborted).toBe(stopped);
    held.end();
    const outcome = await answer.then(
      (value) => value,
      (error: unknown) => (isStopped(error) ? "stopped" : "failed"),
    );
    expect(outcome).toBe(stopped ? "stopped" : "answer");
  });

  it("an ended read is let go: its page left later has nothing of it to stop", async () => {
    const pages = pageReads();
    const leave = pages.enter();
    const held = pending();
    const answer = readOfPage(held.read, pages);
    held.end();
    await answer;
    leave();
    expect(held.signal()?.aborted).toBe(false);
  });

  it("a failure of its own is no stop", async () => {
    const pages = pageReads();
    pages.enter();
    const failure = await readOfPage(() => Promise.reject(new Error("refused")), pages).catch((error: unknown) => error);
    expect(isStopped(failure)).toBe(false);
  });
});
