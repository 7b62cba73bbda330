// The company's members and roles for sharing and access, with the failure of either read and a
// way to read the failed ones again.
import { useCallback } from "react";
import { currentCompanyIdAtom } from "../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import { failureFor, isLoadedFor } from "../../../kit/loadable";
import { ensureRolesAtom, ensureUsersAtom, loadRolesAtom, loadUsersAtom } from "../state/actions";
import { listLoads, rolesAtom, usersAtom } from "../state/dmsAtoms";

export function useMemberLists() {
  const users = useAtomValue(usersAtom);
  const roles = useAtomValue(rolesAtom);
  const companyId = useAtomValue(currentCompanyIdAtom);
  const usersLoad = useAtomValue(listLoads.users);
  const usersFailure = failureFor(usersLoad, companyId);
  // Until this company's members are read, an empty list says nothing about who is a member.
  const usersLoaded = isLoadedFor(usersLoad, companyId);
  const rolesFailure = failureFor(useAtomValue(listLoads.roles), companyId);
  const ensureUsers = useSetAtom(ensureUsersAtom);
  const ensureRoles = useSetAtom(ensureRolesAtom);
  const loadUsers = useSetAtom(loadUsersAtom);
  const loadRoles = useSetAtom(loadRolesAtom);
  const ensure = useCallback(() => {
    void ensureUsers();
    void ensureRoles();
  }, [ensureUsers, ensureRoles]);
  const retry = useCallback(() => {
    if (usersFailure !== null) void loadUsers();
    if (rolesFailure !== null) void loadRoles();
  }, [usersFailure, rolesFailure, loadUsers, loadRoles]);
  return { users, usersLoaded, roles, usersFailure, rolesFailure, ensure, retry };
}
