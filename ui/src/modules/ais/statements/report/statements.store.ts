// Statements generated since the window started, per company: a company change shows none of
// the previous company's, and an answer for a company no longer current is dropped.
import { currentCompanyIdAtom } from "../../../../shell/session";
import { atom, type Getter } from "../../../../shell/state/jotai";
import { requestCounter } from "../../stores/requests";
import { statementsApi, type GeneratePayload } from "./statementsApi";
import { summaryOf, type Statement, type StatementSummary } from "./statementTypes";

/** A statement asked for and not shown yet: still coming, or refused with the server's message. */
export interface OpeningStatement {
  id: string;
  error: string | null;
}

interface CompanyStatements {
  companyId: string | null;
  list: StatementSummary[];
  current: Statement | null;
  opening: OpeningStatement | null;
}

const stateAtom = atom<CompanyStatements>({ companyId: null, list: [], current: null, opening: null });
// Only the newest open or generation may make its statement the current one.
let newestShow = 0;
const opens = requestCounter();
const loadingAtom = atom({ companyId: null as string | null, count: 0 });

function stateFor(get: Getter): CompanyStatements {
  const state = get(stateAtom);
  const companyId = get(currentCompanyIdAtom);
  return state.companyId === companyId ? state : { companyId, list: [], current: null, opening: null };
}

export const statementsAtom = atom((get) => stateFor(get).list);
export const currentStatementAtom = atom((get) => stateFor(get).current);
export const openingStatementAtom = atom((get) => stateFor(get).opening);
export const statementsLoadingAtom = atom((get) => {
  const loading = get(loadingAtom);
  return loading.companyId === get(currentCompanyIdAtom) && loading.count > 0;
});

const stillCurrent = (get: Getter, companyId: string) => get(currentCompanyIdAtom) === companyId;

export const generateStatementAtom = atom(
  null,
  async (get, set, { companyId, payload }: { companyId: string; payload: GeneratePayload }): Promise<Statement> => {
    const bump = (d: number) =>
      set(loadingAtom, (l) => (l.companyId === companyId ? { companyId, count: l.count + d } : { companyId, count: Math.max(0, d) }));
    bump(1);
    const show = ++newestShow;
    try {
      const answer = await statementsApi.generate(companyId, payload);
      if (stillCurrent(get, companyId)) {
        const state = stateFor(get);
        const shown = show === newestShow ? { current: answer, opening: null } : { current: state.current, opening: state.opening };
        set(stateAtom, { companyId, list: [summaryOf(answer), ...state.list], ...shown });
      }
      return answer;
    } catch (err) {
      console.error(err);
      throw err;
    } finally {
      bump(-1);
    }
  },
);

/** Deletes the statement; a failure reaches the caller and leaves the list as it was. */
export const deleteStatementAtom = atom(null, async (get, set, { companyId, id }: { companyId: string; id: string }) => {
  await statementsApi.delete(companyId, id);
  if (!stillCurrent(get, companyId)) return;
  const state = stateFor(get);
  set(stateAtom, {
    companyId,
    list: state.list.filter((s) => s.id !== id),
    current: state.current?.id === id ? null : state.current,
    opening: state.opening?.id === id ? null : state.opening,
  });
});

/**
 * Makes the statement with this id the current one, fetching it when it is not. While it comes
 * no other statement is current, and a failure stays shown in its place: nothing may act on the
 * statement opened before.
 */
export const openStatementAtom = atom(null, async (get, set, { companyId, id }: { companyId: string; id: string }) => {
  if (stateFor(get).current?.id === id) return;
  const show = ++newestShow;
  const ticket = opens.begin(companyId);
  const write = (patch: Pick<CompanyStatements, "current" | "opening">) => {
    if (show === newestShow && opens.isNewest(get, ticket)) set(stateAtom, { ...stateFor(get), companyId, ...patch });
  };
  write({ current: null, opening: { id, error: null } });
  try {
    write({ current: await statementsApi.get(companyId, id, ticket.signal), opening: null });
  } catch (err) {
    write({ current: null, opening: { id, error: (err instanceof Error && err.message) || "" } });
    if (!ticket.signal?.aborted) console.error(err);
    // Stopped with its page: nothing is on its way, so the statement is not shown as coming.
    else if (show === newestShow && opens.wasLeft(get, ticket)) set(stateAtom, { ...stateFor(get), companyId, current: null, opening: null });
  }
});
