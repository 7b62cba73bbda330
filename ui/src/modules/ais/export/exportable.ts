// What an export may save while a view's data may still be the previous question's answer.

/**
 * The data shown, when it answers the question named (`shownFor` is what it answers) and no newer
 * load runs; null while the previous answer still shows, so nothing is saved under the new name.
 */
export function exportableShown<T>(data: T | null, shownFor: string | null | undefined, named: string | null, loading: boolean): T | null {
  return !loading && data !== null && named !== null && shownFor === named ? data : null;
}
