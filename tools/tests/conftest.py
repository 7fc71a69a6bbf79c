import pytest

from tools.balance.plan import Content

from .dumps import TABLES


@pytest.fixture(scope="session")
def content():
    return Content(TABLES)
