// Statements generated since the window started, per company: a company change shows none of
// the previous company's, and an answer for a company no longer current is dropped.
import { currentCompanyIdAtom } from "../../../../shell/session";
import { atom, type Getter } from "../../../../shell/state/jotai";
import { statementsApi, type GeneratePayload } from "./statementsApi";
import { summaryOf, type Statement, type StatementSummary } from "./statementTypes";

interface CompanyStatements {
  companyId: string | null;
  list: StatementSummary[];
  current: Statement | null;
}

const stateAtom = atom<CompanyStatements>({ companyId: null, list: [], current: null });
const loadingAtom = atom({ companyId: null as string | null, count: 0 });

function stateFor(get: Getter): CompanyStatements {
  const state = get(stateAtom);
  const companyId = get(currentCompanyIdAtom);
  return state.companyId === companyId ? state : { companyId, list: [], current: null };
}

export const statementsAtom = atom((get) => stateFor(get).list);
export const currentStatementAtom = atom((get) => stateFor(get).current);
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
    try {
      const answer = await statementsApi.generate(companyId, payload);
      if (stillCurrent(get, companyId)) {
        const state = stateFor(get);
        set(stateAtom, { companyId, list: [summaryOf(answer), ...state.list], current: answer });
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

export const deleteStatementAtom = atom(null, async (get, set, { companyId, id }: { companyId: string; id: string }) => {
  try {
    await statementsApi.delete(companyId, id);
  } catch (err) {
    console.error(err);
    return;
  }
  if (!stillCurrent(get, companyId)) return;
  const state = stateFor(get);
  set(stateAtom, {
    companyId,
    list: state.list.filter((s) => s.id !== id),
    current: state.current?.id === id ? null : state.current,
  });
});

/** Makes the statement with this id the current one, fetching it when it is not. */
export const openStatementAtom = atom(null, async (get, set, { companyId, id }: { companyId: string; id: string }) => {
  if (stateFor(get).current?.id === id) return;
  try {
    const answer = await statementsApi.get(companyId, id);
    if (stillCurrent(get, companyId)) set(stateAtom, { ...stateFor(get), companyId, current: answer });
  } catch (err) {
    console.error(err);
  }
});
